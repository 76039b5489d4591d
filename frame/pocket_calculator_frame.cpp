/*
 * Prints the hints in whatever colours the caller has set, then switches to the bar colours for
 * the footer alone.
 */
#include "frame/pocket_calculator_frame.h"

#include <string>
#include <string_view>

#include "console/text_screen.h"
#include "frame/footer_texts.h"
#include "frame/palette.h"
#include "frame/texts.h"

void DrawPocketCalculatorFrame(TextScreen& screen, Language language) {
  screen.ClearScreen();
  screen.PrintText(texts::pocket_calculator::kHint1.In(language), PrintEnd::NewLine);
  screen.PrintText(texts::pocket_calculator::kHint2.In(language), PrintEnd::NewLine);
  // The footer in the last row, as wide as the screen.
  std::string footer = FooterBar({{22, {kQuitHint.In(language)}}});
  // The bar is code page 437, one byte per cell, so a byte count pads or cuts it to the columns.
  footer.resize(static_cast<std::size_t>(screen.Columns()), ' ');
  screen.MoveCursor(screen.Rows());
  screen.SetColors(kBarColors);
  screen.PrintItem(footer, PrintEnd::Stay);
  screen.SetColors(kBodyColors);
}
