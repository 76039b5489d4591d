/*
 * Runs the dialog for two equations with two unknowns. Each pass reads the first equation and,
 * only if its entries were accepted, the second. A complete pair goes to Solve2x2, and the kind of
 * its result selects either x and y or a message saying why there is no single solution.
 */
#include "calc/linear_system.h"

#include <array>
#include <utility>

#include "calc/linear_system_math.h"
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

// Reads a, b and c of one equation; false as soon as an entry is rejected.
bool ReadEquation(Console& console, const char* heading, Equation& equation) {
  TextScreen& screen = console.Screen();
  for (const char* line : {"", heading, "", "    ax + by = c", ""}) {
    screen.PrintText(line, PrintEnd::NewLine);
  }
  // Pairs each prompt with the address of the member it fills, so one loop reads a, b and c in
  // this order straight into the caller's equation.
  const std::array<std::pair<const char*, ExactNumber*>, 3> fields = {
      {{"a =", &equation.a}, {"b =", &equation.b}, {"c =", &equation.c}}};
  for (const auto& [prompt, value] : fields) {
    *value = NumberField(console, 8, prompt);
    if (IsInvalidEntry(*value)) return false;
  }
  return true;
}

const char* NoSolutionMessage(LinearSolution::Kind kind) {
  switch (kind) {
    case LinearSolution::Kind::Contradiction:
      return kContradiction;
    case LinearSolution::Kind::Dependent:
      return kDependent;
    // Unique does not arrive here, because ShowSolution handles it first.
    case LinearSolution::Kind::Parallel:
    case LinearSolution::Kind::Unique:
      break;
  }
  return kParallel;
}

void ShowSolution(TextScreen& screen, const Equation& e1, const Equation& e2) {
  // x + y = 3 and x - y = 1 give the determinant -2, so x = -4 / -2 = 2 and y = -2 / -2 = 1. Only
  // kind Unique fills x and y, hence the test before they are printed.
  const LinearSolution solution = Solve2x2(e1, e2);
  if (solution.kind != LinearSolution::Kind::Unique) {
    screen.SetColors(kMessageColors);
    screen.MoveCursor(23, 3);
    screen.PrintText(NoSolutionMessage(solution.kind), PrintEnd::NewLine);
    return;
  }
  screen.MoveCursor(20, 2);
  screen.PrintText("Die Lösung lautet:", PrintEnd::NewLine);
  screen.MoveCursor(22, 12);
  screen.SetColors(kResultColors);
  screen.PrintText(" x = ", PrintEnd::Stay);
  PrintNumber(screen, solution.x, PrintEnd::NewLine);
  screen.MoveCursor(23, 12);
  screen.PrintText(" y = ", PrintEnd::Stay);
  PrintNumber(screen, solution.y, PrintEnd::NewLine);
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
  // A pass ends in result or message colours, so the body colours are set again before the caller
  // goes on.
  console.Screen().SetColors(kBodyColors);
}
