#include "menu/menu_table.h"

#include <optional>
#include <string>
#include <string_view>

#include "calc/gcd_lcm.h"
#include "calc/line_intersection.h"
#include "calc/line_through_points.h"
#include "calc/linear_system.h"
#include "calc/prime_factors.h"
#include "calc/prime_table.h"
#include "console/console.h"
#include "console/cp437.h"
#include "frame/palette.h"
#include "frame/pocket_calculator_frame.h"

namespace {

// The screen the pocket calculator starts on: two hints and its footer.
void DrawPocketCalculatorHints(Console& console) { DrawPocketCalculatorFrame(console.Screen()); }

// The program a command line starts: its first word.
std::string_view ProgramOf(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  return line.substr(0, line.find(' '));
}

// The shell could not find (127) or not execute (126) the program: one line
// that says so, instead of the shell's message that the menu would paint
// over at once; the menu returns after a key.
void ShowCommandFailure(Console& console, std::string_view program, int status) {
  const std::string what = status == 127 ? "wurde nicht gefunden" : "kann nicht ausgeführt werden";
  std::string line =
      " Das Programm \"" + std::string(program) + "\" " + what + ". Weiter mit einer Taste.";
  TextScreen& screen = console.Screen();
  std::string bytes = Utf8ToCp437(line).substr(0, TextScreen::kColumns);
  bytes.resize(TextScreen::kColumns, ' ');
  screen.MoveCursor(kCommandFailureRow, 1);
  screen.SetColors(kMessageColors);
  screen.PrintItem(bytes, PrintEnd::Stay);
  screen.SetColors(kBodyColors);
  console.WaitKey();
}

}  // namespace

MenuTable ZahlwerkMenuTable() {
  return {
      {"1", MenuCommand{"calcul", DrawPocketCalculatorHints}},
      {"2", MenuCommand{"list calcul.txt", nullptr}},
      {"3", MenuCommand{"list teilbar.txt", nullptr}},
      {"4", MenuRoutine(PrimeTable)},
      {"5", MenuRoutine(PrimeFactors)},
      {"6", MenuRoutine(GcdLcm)},
      {"7", MenuRoutine(LineThroughPoints)},
      {"8", MenuRoutine(LineIntersection)},
      {"9", MenuRoutine(LinearSystem)},
  };
}

void RunMenuAction(Console& console, const MenuAction& action) {
  if (const auto* routine = std::get_if<MenuRoutine>(&action)) {
    (*routine)(console);
    return;
  }
  const auto& command = std::get<MenuCommand>(action);
  if (command.prepare) command.prepare(console);
  const std::optional<int> status = console.RunCommand(command.line);
  if (status == 127 || status == 126) ShowCommandFailure(console, ProgramOf(command.line), *status);
}
