/*
 * Reads two equations in a and b with right side c, solves them and prints x and y or the reason
 * why there is no single solution. One pass reads the first equation, then the second only if the
 * first was accepted, and hands both to ShowSolution. Row 23 serves the value of y, the
 * no-solution message and the rejection message, of which a pass shows just one.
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
#include "frame/texts.h"

namespace {

namespace text = texts::linear_system;

// Reads a, b and c of one equation; false as soon as an entry is rejected.
bool ReadEquation(Console& console, std::string_view heading, Equation& equation) {
  TextScreen& screen = console.Screen();
  const std::string_view lines[] = {"", heading, "", "    ax + by = c", ""};
  for (const std::string_view line : lines) screen.PrintText(line, PrintEnd::NewLine);
  // Pointers into the caller's equation, so each entry is stored as soon as it is read. After a
  // rejection the coefficients not yet asked for keep their 0.
  const std::array<std::pair<const char*, ExactNumber*>, 3> fields = {
      {{"a =", &equation.a}, {"b =", &equation.b}, {"c =", &equation.c}}};
  for (const auto& [prompt, value] : fields) {
    *value = NumberField(console, 8, prompt);
    if (IsInvalidEntry(*value)) return false;
  }
  return true;
}

// Expects a kind other than Unique, which ShowSolution has already ruled out. Unique is listed
// only so that the switch names every kind; it would fall through to the parallel message.
const Text& NoSolutionMessage(LinearSolution::Kind kind) {
  switch (kind) {
    case LinearSolution::Kind::Contradiction:
      return text::kContradiction;
    case LinearSolution::Kind::Dependent:
      return text::kDependent;
    case LinearSolution::Kind::Parallel:
    case LinearSolution::Kind::Unique:
      break;
  }
  return text::kParallel;
}

void ShowSolution(Console& console, const Equation& e1, const Equation& e2) {
  TextScreen& screen = console.Screen();
  // For 2x + y = 5 and x - y = 1 the determinant is -3 and the numerators are -6 and -3, so x = 2
  // and y = 1. For x + y = 1 and 2x + 2y = 3 the determinant is 0 and the kind is Parallel.
  const LinearSolution solution = Solve2x2(e1, e2);
  if (solution.kind != LinearSolution::Kind::Unique) {
    screen.SetColors(kMessageColors);
    screen.MoveCursor(23, 3);
    screen.PrintText(In(console, NoSolutionMessage(solution.kind)), PrintEnd::NewLine);
    return;
  }
  screen.MoveCursor(20, 2);
  screen.PrintText(In(console, text::kSolution), PrintEnd::NewLine);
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
  RepeatCalculation(console, In(console, text::kTitle), [](Console& c) {
    TextScreen& screen = c.Screen();
    screen.MoveCursor(2, 2);
    Equation first, second;
    bool valid = ReadEquation(c, In(c, text::kFirst), first);
    if (valid) {
      // The first equation starts in row 2 and takes five text lines and three entries, 2 + 8 = 10
      // with one row per entry.
      screen.MoveCursor(10, 3);
      valid = ReadEquation(c, In(c, text::kSecond), second);
    }
    if (valid) {
      ShowSolution(c, first, second);
    } else {
      screen.MoveCursor(23, 3);
      screen.SetColors(kMessageColors);
      screen.PrintText(In(c, texts::kRejectedEntry), PrintEnd::NewLine);
    }
  });
  // A pass ends in the result or message colours, so they are reset before returning.
  console.Screen().SetColors(kBodyColors);
}
