#include "calc/gcd_lcm.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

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
constexpr const char* kRangeMessage =
    " ggT und kgV nicht bestimmbar, da z1 oder z2 > 2 000 000 000 !";
constexpr double kLimit = 2'000'000'000.0;

std::int32_t Rounded(double value) {
  return static_cast<std::int32_t>(std::nearbyint(value));
}

// Euclid by remainders of the rounded magnitudes; the divisor itself stays
// the stored double, so fractional entries give a fractional ggT.
double GreatestCommonDivisor(double z1, double z2) {
  double smaller = std::fabs(z1);
  double larger = std::fabs(z2);
  if (smaller > larger) std::swap(smaller, larger);
  for (;;) {
    const double remainder = Rounded(larger) % Rounded(smaller);
    const double divisor = smaller;
    if (remainder < 1.0) return divisor;
    larger = smaller;
    smaller = remainder;
  }
}

// The message for entries that have no result, or nothing.
const char* CheckEntries(double z1, double z2) {
  // An entry that rounds to 0 would divide by zero in the remainder loop.
  if (z1 == 0 || z2 == 0 || std::fabs(z1) <= 0.5 || std::fabs(z2) <= 0.5) return kZeroMessage;
  if (std::fabs(z1) > kLimit || std::fabs(z2) > kLimit) return kRangeMessage;
  return nullptr;
}

void Label(TextScreen& screen, const char* text) {
  screen.SetColors(kBodyColors);
  screen.PrintText(text, PrintEnd::Stay);
  screen.SetColors(kResultColors);
}

void EmptyLine(TextScreen& screen) {
  screen.SetColors(kBodyColors);
  screen.PrintText("", PrintEnd::NewLine);
}

void Rule(TextScreen& screen) {
  std::string rule = " ";
  for (int i = 0; i < 78; ++i) rule += "─";
  screen.PrintText(rule + " ", PrintEnd::NewLine);
}

void Fraction(TextScreen& screen, double numerator, double denominator, PrintEnd end) {
  PrintNumber(screen, numerator, PrintEnd::Stay);
  screen.PrintText("/", PrintEnd::Stay);
  PrintNumber(screen, denominator, end);
}

void UnitFraction(TextScreen& screen, double z, double lcm) {
  screen.MoveCursor(std::nullopt, 38);
  screen.SetColors(kResultColors);
  screen.PrintText(" 1/", PrintEnd::Stay);
  PrintNumber(screen, z, PrintEnd::Stay);
  screen.PrintText(" = ", PrintEnd::Stay);
  Fraction(screen, lcm / z, lcm, PrintEnd::NewLine);
}

void ShowResults(TextScreen& screen, double z1, double z2) {
  const double ggt = GreatestCommonDivisor(z1, z2);
  // The product stays in extended precision until the division.
  const auto kgv = static_cast<double>(std::fabs(static_cast<long double>(z1) * z2) / ggt);

  EmptyLine(screen);
  Rule(screen);
  EmptyLine(screen);
  Label(screen, " Der größte gemeinsame Teiler ist  : ");
  screen.PrintText(" ggT = ", PrintEnd::Stay);
  PrintNumber(screen, ggt, PrintEnd::NewLine);
  EmptyLine(screen);
  Label(screen, " Der gekürzte Bruch z1/z2 lautet   : ");
  Fraction(screen, z1, z2, PrintEnd::Stay);
  screen.PrintText(" = ", PrintEnd::Stay);
  Fraction(screen, z1 / ggt, z2 / ggt, PrintEnd::NewLine);
  EmptyLine(screen);
  Rule(screen);
  EmptyLine(screen);
  Label(screen, " Das kleinste gemeins.Vielfache ist: ");
  screen.PrintText(" kgV = ", PrintEnd::Stay);
  PrintNumber(screen, kgv, PrintEnd::NewLine);
  EmptyLine(screen);
  screen.PrintText(" Die gleichnamig gemachten Brüche lauten:", PrintEnd::NewLine);
  screen.PrintText("", PrintEnd::NewLine);
  UnitFraction(screen, z1, kgv);
  UnitFraction(screen, z2, kgv);
  screen.PrintText("", PrintEnd::NewLine);
}

}  // namespace

void GcdLcm(Console& console) {
  RepeatCalculation(console, kTitle, [](Console& c) {
    TextScreen& screen = c.Screen();
    screen.PrintText("", PrintEnd::NewLine);
    const double z1 = NumberField(c, 2, "Gib die erste  Zahl ein: z1 =");
    screen.PrintText("", PrintEnd::NewLine);
    const double z2 = NumberField(c, 2, "Gib die zweite Zahl ein: z2 =");
    if (const char* message = CheckEntries(z1, z2)) {
      screen.MoveCursor(20, 10);
      screen.SetColors(kMessageColors);
      screen.PrintText(message, PrintEnd::NewLine);
    } else {
      ShowResults(screen, z1, z2);
    }
  });
}
