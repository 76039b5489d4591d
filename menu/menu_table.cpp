#include "menu/menu_table.h"

#include <string_view>

#include "calc/gcd_lcm.h"
#include "calc/line_intersection.h"
#include "calc/line_through_points.h"
#include "calc/linear_system.h"
#include "calc/prime_factors.h"
#include "calc/prime_table.h"
#include "console/console.h"

namespace {

constexpr std::string_view kHintLine1 =
    " --------- Nenner immer mit Nachkommastellen eingeben, z.B. 3.0 statt 3 -------";
constexpr std::string_view kHintLine2 =
    " --------- Winkel in Radian oder  [Grad] / 180*pi  eingeben             -------";
constexpr std::string_view kCalculatorBar =
    "                     │ Beenden: Esc  │                                          ";

// The screen the pocket calculator starts on: two hints and its footer.
void DrawPocketCalculatorHints(Console& console) {
  TextScreen& screen = console.Screen();
  screen.ClearScreen();
  screen.PrintText(kHintLine1, PrintEnd::NewLine);
  screen.PrintText(kHintLine2, PrintEnd::NewLine);
  screen.MoveCursor(25);
  screen.SetColors(15, 4);
  screen.PrintText(kCalculatorBar, PrintEnd::Stay);
  screen.SetColors(0, 7);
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
  console.RunCommand(command.line);
}
