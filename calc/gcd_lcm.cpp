/*
 * Asks for two numbers and shows their ggT, reduced fraction, kgV and unit fractions over the
 * common denominator. RepeatCalculation runs the callback, which reads both entries before
 * checking them together. A fault leads to one message; otherwise ShowResults computes everything
 * once and prints it from top to bottom. The print helpers share the screen's cursor and current
 * colours, so their order decides both position and colour.
 */
#include "calc/gcd_lcm.h"

#include <string>

#include "calc/gcd_lcm_math.h"
#include "console/console.h"
#include "console/screen.h"
#include "frame/calculator_screen.h"
#include "frame/number_field.h"
#include "frame/palette.h"
#include "frame/texts.h"

namespace {

namespace text = texts::gcd_lcm;

// The message for entries that have no result, or nothing.
const Text* FaultMessage(GcdLcmFault fault) {
  switch (fault) {
    case GcdLcmFault::Zero:
      return &text::kZero;
    case GcdLcmFault::Rejected:
      return &texts::kRejectedEntry;
    case GcdLcmFault::TooLarge:
      return &text::kRange;
    case GcdLcmFault::NotWhole:
      return &text::kNotWhole;
    // None yields the null pointer that the caller takes as permission to calculate.
    case GcdLcmFault::None:
      break;
  }
  return nullptr;
}

// Leaves the result colours set, so the value printed next needs no colour call of its own.
void Label(TextScreen& screen, std::string_view text) {
  screen.SetColors(kBodyColors);
  screen.PrintText(text, PrintEnd::Stay);
  screen.SetColors(kResultColors);
}

void EmptyLine(TextScreen& screen) {
  screen.SetColors(kBodyColors);
  screen.PrintText("", PrintEnd::NewLine);
}

void Rule(TextScreen& screen) {
  // One blank, 78 line glyphs and one blank fill 80 columns; the glyph is appended as a string
  // because it takes several bytes in UTF-8.
  std::string rule = " ";
  for (int i = 0; i < 78; ++i) rule += "─";
  screen.PrintText(rule + " ", PrintEnd::NewLine);
}

void PrintFraction(TextScreen& screen, const ExactNumber& numerator, const ExactNumber& denominator,
                   PrintEnd end) {
  PrintNumber(screen, numerator, PrintEnd::Stay);
  screen.PrintText("/", PrintEnd::Stay);
  PrintNumber(screen, denominator, end);
}

void UnitFraction(TextScreen& screen, std::int64_t z, const Fraction& common) {
  // Only the column is given, so both unit fractions line up at column 38 on successive rows.
  screen.MoveCursor(std::nullopt, 38);
  screen.SetColors(kResultColors);
  screen.PrintText(" 1/", PrintEnd::Stay);
  PrintNumber(screen, ExactNumber(z), PrintEnd::Stay);
  screen.PrintText(" = ", PrintEnd::Stay);
  PrintFraction(screen, common.numerator, common.denominator, PrintEnd::NewLine);
}

void ShowResults(Console& console, std::int64_t z1, std::int64_t z2) {
  TextScreen& screen = console.Screen();
  // For 12 and 18: ggT 6, kgV 36, reduced 2/3, unit fractions 3/36 and 2/36. A negative entry
  // keeps its sign in the fractions.
  const GcdLcmResult result = GcdLcmOf(z1, z2);

  EmptyLine(screen);
  Rule(screen);
  EmptyLine(screen);
  Label(screen, In(console, text::kGcdLabel));
  screen.PrintText(In(console, text::kGcd), PrintEnd::Stay);
  PrintNumber(screen, ExactNumber(result.ggt), PrintEnd::NewLine);
  EmptyLine(screen);
  Label(screen, In(console, text::kFractionLabel));
  PrintFraction(screen, z1, z2, PrintEnd::Stay);
  screen.PrintText(" = ", PrintEnd::Stay);
  PrintFraction(screen, result.reduced.numerator, result.reduced.denominator, PrintEnd::NewLine);
  EmptyLine(screen);
  Rule(screen);
  EmptyLine(screen);
  Label(screen, In(console, text::kLcmLabel));
  screen.PrintText(In(console, text::kLcm), PrintEnd::Stay);
  PrintNumber(screen, ExactNumber(result.kgv), PrintEnd::NewLine);
  EmptyLine(screen);
  // Printed in the body colours that EmptyLine has just set.
  screen.PrintText(In(console, text::kCommonDenominator), PrintEnd::NewLine);
  screen.PrintText("", PrintEnd::NewLine);
  UnitFraction(screen, z1, result.common1);
  UnitFraction(screen, z2, result.common2);
  screen.PrintText("", PrintEnd::NewLine);
}

}  // namespace

void GcdLcm(Console& console) {
  RepeatCalculation(console, In(console, text::kTitle), [](Console& c) {
    TextScreen& screen = c.Screen();
    screen.PrintText("", PrintEnd::NewLine);
    const ExactNumber z1 = NumberField(c, 2, In(c, text::kFirstPrompt));
    screen.PrintText("", PrintEnd::NewLine);
    const ExactNumber z2 = NumberField(c, 2, In(c, text::kSecondPrompt));
    if (const Text* message = FaultMessage(CheckGcdLcmEntries(z1, z2))) {
      screen.MoveCursor(20, 10);
      screen.SetColors(kMessageColors);
      screen.PrintText(In(c, *message), PrintEnd::NewLine);
    } else {
      // Dereferencing is valid only here, since the check has ruled out entries without an integer
      // value; it also keeps zero out of the divisions.
      ShowResults(c, *z1.AsInteger(), *z2.AsInteger());
    }
  });
}
