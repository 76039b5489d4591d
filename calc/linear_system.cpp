#include "calc/linear_system.h"

#include <array>

#include "console/console.h"
#include "console/screen.h"
#include "frame/calculator_screen.h"
#include "frame/number_field.h"
#include "frame/palette.h"

namespace {

constexpr const char* kTitle =
    "           Lösung von Linearen Gleichungen mit 2 Unbekannten                    ";
constexpr const char* kParallel =
    " Es gibt keine Lösung: Die Graphen beider Geraden verlaufen parallel ! ";
constexpr const char* kContradiction =
    " Es gibt keine Lösung: Die Gleichungen widersprechen sich ! ";
constexpr const char* kDependent =
    " Unendlich viele Lösungen: Die Gleichungen sind voneinander abhängig ! ";

struct Equation {
  double a = 0, b = 0, c = 0;
};

// Reads a, b and c of one equation; false as soon as an entry is rejected.
bool ReadEquation(Console& console, const char* heading, Equation& equation) {
  TextScreen& screen = console.Screen();
  for (const char* line : {"", heading, "", "    ax + by = c", ""}) {
    screen.PrintText(line, PrintEnd::NewLine);
  }
  const std::array<std::pair<const char*, double*>, 3> fields = {
      {{"a =", &equation.a}, {"b =", &equation.b}, {"c =", &equation.c}}};
  for (const auto& [prompt, value] : fields) {
    *value = NumberField(console, 8, prompt);
    if (*value == INVALID_ENTRY) return false;
  }
  return true;
}

// Each expression in extended precision, rounded when stored.
using Wide = long double;

// 0x + 0y = c with c other than 0: no point satisfies it.
bool Impossible(const Equation& e) {
  return e.a == 0 && e.b == 0 && e.c != 0;
}

// Why a system with determinant 0 has no single solution. With both
// numerators of Cramer's rule 0 as well, every solution of one equation
// solves the other; otherwise the two lines are parallel.
const char* WhyNoSingleSolution(const Equation& e1, const Equation& e2) {
  if (Impossible(e1) || Impossible(e2)) return kContradiction;
  const Wide x_numerator = Wide{e2.b} * e1.c - Wide{e1.b} * e2.c;
  const Wide y_numerator = Wide{e1.a} * e2.c - Wide{e2.a} * e1.c;
  if (x_numerator == 0 && y_numerator == 0) return kDependent;
  return kParallel;
}

void ShowSolution(TextScreen& screen, const Equation& e1, const Equation& e2) {
  const auto d = static_cast<double>(Wide{e1.a} * e2.b - Wide{e2.a} * e1.b);
  if (d == 0) {
    screen.SetColors(kMessageColors);
    screen.MoveCursor(23, 3);
    screen.PrintText(WhyNoSingleSolution(e1, e2), PrintEnd::NewLine);
    return;
  }
  const auto x = static_cast<double>((Wide{e2.b} * e1.c - Wide{e1.b} * e2.c) / d);
  const auto y = static_cast<double>((Wide{e1.a} * e2.c - Wide{e2.a} * e1.c) / d);
  screen.MoveCursor(20, 2);
  screen.PrintText("Die Lösung lautet:", PrintEnd::NewLine);
  screen.MoveCursor(22, 12);
  screen.SetColors(kResultColors);
  screen.PrintText(" x = ", PrintEnd::Stay);
  PrintNumber(screen, x, PrintEnd::NewLine);
  screen.MoveCursor(23, 12);
  screen.PrintText(" y = ", PrintEnd::Stay);
  PrintNumber(screen, y, PrintEnd::NewLine);
}

}  // namespace

void LinearSystem(Console& console) {
  RepeatCalculation(console, kTitle, [](Console& c) {
    TextScreen& screen = c.Screen();
    screen.MoveCursor(2, 2);
    Equation first, second;
    bool valid = ReadEquation(c, " Gib die erste Gleichung ein:", first);
    if (valid) {
      screen.MoveCursor(10, 3);
      valid = ReadEquation(c, " Gib die zweite Gleichung ein:", second);
    }
    if (valid) {
      ShowSolution(screen, first, second);
    } else {
      screen.MoveCursor(23, 3);
      screen.SetColors(kMessageColors);
      screen.PrintText(kRejectedEntryMessage, PrintEnd::NewLine);
    }
  });
  console.Screen().SetColors(kBodyColors);
}
