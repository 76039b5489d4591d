/*
 * Runs the ggT and kgV screen: two number fields are read, the pair is checked, and the pass ends
 * in one message or in the block of results. The check has to come first, because the arithmetic
 * divides by the entries and works on plain 64-bit integers. The printing helpers share the
 * screen's cursor and current colours, so what a row looks like depends on the order of the calls.
 */
#include "calc/gcd_lcm.h"

#include <string>

#include "calc/gcd_lcm_math.h"
#include "console/console.h"
#include "console/screen.h"
#include "frame/calculator_screen.h"
#include "frame/number_field.h"
#include "frame/palette.h"

namespace {

constexpr const char* kTitle =
    " Größter gemeins.Teiler /kleinstes gemeins.Vielfaches zweier Zahlen             ";
constexpr const char* kZeroMessage =
    " ggT und kgV können nicht bestimmt werden, da z1 oder z2 = 0 !";
// The check compares absolute values, so -3 000 000 000 brings this message too.
constexpr const char* kRangeMessage =
    " ggT und kgV nicht bestimmbar, da z1 oder z2 > 2 000 000 000 !";
constexpr const char* kNotWholeMessage =
    " ggT und kgV nicht bestimmbar, da z1 oder z2 keine ganze Zahl ist !";

// The message for entries that have no result, or nothing.
const char* FaultMessage(GcdLcmFault fault) {
  // There is no default, so a compiler can warn when a new fault has no case. None falls out to
  // the null pointer, which the caller reads as "show the results".
  switch (fault) {
    case GcdLcmFault::Zero:
      return kZeroMessage;
    case GcdLcmFault::Rejected:
      return kRejectedEntryMessage;
    case GcdLcmFault::TooLarge:
      return kRangeMessage;
    case GcdLcmFault::NotWhole:
      return kNotWholeMessage;
    case GcdLcmFault::None:
      break;
  }
  return nullptr;
}

// Leaves the result colours set for the value that the caller prints behind the label.
void Label(TextScreen& screen, const char* text) {
  screen.SetColors(kBodyColors);
  screen.PrintText(text, PrintEnd::Stay);
  screen.SetColors(kResultColors);
}

// Also switches back to the body colours, on which Rule and the heading of the unit fractions
// rely, as they set none.
void EmptyLine(TextScreen& screen) {
  screen.SetColors(kBodyColors);
  screen.PrintText("", PrintEnd::NewLine);
}

// 78 dashes between two blanks make 80 cells, the full width.
void Rule(TextScreen& screen) {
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
  screen.MoveCursor(std::nullopt, 38);
  screen.SetColors(kResultColors);
  screen.PrintText(" 1/", PrintEnd::Stay);
  PrintNumber(screen, ExactNumber(z), PrintEnd::Stay);
  screen.PrintText(" = ", PrintEnd::Stay);
  PrintFraction(screen, common.numerator, common.denominator, PrintEnd::NewLine);
}

// The entries keep their signs. For -4 and 6 the ggT is 2 and the kgV 12, the reduced fraction is
// -2/3, and the last rows read 1/-4 = -3/12 and 1/6 = 2/12.
void ShowResults(TextScreen& screen, std::int64_t z1, std::int64_t z2) {
  const GcdLcmResult result = GcdLcmOf(z1, z2);

  EmptyLine(screen);
  Rule(screen);
  EmptyLine(screen);
  Label(screen, " Der größte gemeinsame Teiler ist  : ");
  screen.PrintText(" ggT = ", PrintEnd::Stay);
  PrintNumber(screen, ExactNumber(result.ggt), PrintEnd::NewLine);
  EmptyLine(screen);
  Label(screen, " Der gekürzte Bruch z1/z2 lautet   : ");
  PrintFraction(screen, z1, z2, PrintEnd::Stay);
  screen.PrintText(" = ", PrintEnd::Stay);
  PrintFraction(screen, result.reduced.numerator, result.reduced.denominator, PrintEnd::NewLine);
  EmptyLine(screen);
  Rule(screen);
  EmptyLine(screen);
  Label(screen, " Das kleinste gemeins.Vielfache ist: ");
  screen.PrintText(" kgV = ", PrintEnd::Stay);
  PrintNumber(screen, ExactNumber(result.kgv), PrintEnd::NewLine);
  EmptyLine(screen);
  screen.PrintText(" Die gleichnamig gemachten Brüche lauten:", PrintEnd::NewLine);
  screen.PrintText("", PrintEnd::NewLine);
  UnitFraction(screen, z1, result.common1);
  UnitFraction(screen, z2, result.common2);
  screen.PrintText("", PrintEnd::NewLine);
}

}  // namespace

void GcdLcm(Console& console) {
  RepeatCalculation(console, kTitle, [](Console& c) {
    TextScreen& screen = c.Screen();
    screen.PrintText("", PrintEnd::NewLine);
    const ExactNumber z1 = NumberField(c, 2, "Gib die erste  Zahl ein: z1 =");
    screen.PrintText("", PrintEnd::NewLine);
    const ExactNumber z2 = NumberField(c, 2, "Gib die zweite Zahl ein: z2 =");
    if (const char* message = FaultMessage(CheckGcdLcmEntries(z1, z2))) {
      screen.MoveCursor(20, 10);
      screen.SetColors(kMessageColors);
      screen.PrintText(message, PrintEnd::NewLine);
    } else {
      // Both optionals hold a value here, since the check returns None only if both entries
      // convert to integers.
      ShowResults(screen, *z1.AsInteger(), *z2.AsInteger());
    }
  });
}
