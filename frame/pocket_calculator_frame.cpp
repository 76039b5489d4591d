/*
 * Draws the fixed parts of a screen, two hint lines and a key bar in the last row. The clearing
 * and the hint lines use whatever colours the caller has set; the body colours are set on return.
 */
#include "frame/pocket_calculator_frame.h"

#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "frame/footer_texts.h"
#include "frame/palette.h"

namespace {

constexpr std::string_view kHintLine1 =
    " --------- Nenner immer mit Nachkommastellen eingeben, z.B. 3.0 statt 3 -------";
constexpr std::string_view kHintLine2 =
    " --------- Winkel in Radian oder  [Grad] / 180*pi  eingeben             -------";

}  // namespace

void DrawPocketCalculatorFrame(TextScreen& screen) {
  screen.ClearScreen();
  screen.PrintText(kHintLine1, PrintEnd::NewLine);
  screen.PrintText(kHintLine2, PrintEnd::NewLine);
  // The footer in the last row, as wide as the screen.
  std::string footer = FooterBar({{22, {kQuitHint}}});
  // FooterBar is TextScreen::kColumns wide; this pads or cuts it to the current width, one byte
  // per column.
  footer.resize(static_cast<std::size_t>(screen.Columns()), ' ');
  screen.MoveCursor(screen.Rows());
  screen.SetColors(kBarColors);
  screen.PrintItem(footer, PrintEnd::Stay);
  screen.SetColors(kBodyColors);
}
