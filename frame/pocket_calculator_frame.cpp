#include "frame/pocket_calculator_frame.h"

#include <string_view>

#include "console/text_screen.h"

namespace {

constexpr std::string_view kHintLine1 =
    " --------- Nenner immer mit Nachkommastellen eingeben, z.B. 3.0 statt 3 -------";
constexpr std::string_view kHintLine2 =
    " --------- Winkel in Radian oder  [Grad] / 180*pi  eingeben             -------";
constexpr std::string_view kFooter =
    "                     │ Beenden: Esc  │                                          ";

}  // namespace

void DrawPocketCalculatorFrame(TextScreen& screen) {
  screen.ClearScreen();
  screen.PrintText(kHintLine1, PrintEnd::NewLine);
  screen.PrintText(kHintLine2, PrintEnd::NewLine);
  screen.MoveCursor(25);
  screen.SetColors(15, 4);
  screen.PrintText(kFooter, PrintEnd::Stay);
  screen.SetColors(0, 7);
}
