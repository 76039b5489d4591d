#include "calc/progress_bar.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "frame/palette.h"

namespace {

constexpr int kUpperRow = 24;
constexpr int kLowerRow = 25;
constexpr int kFirstBarColumn = 14;
constexpr int kBarCells = 50;

std::string Run(const char* glyph, int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += glyph;
  return run;
}

// Lower halves in the upper row and upper halves in the lower row make one
// bar of full cell height across the border of the two rows.
void DrawBar(TextScreen& screen, int cells) {
  screen.MoveCursor(kUpperRow, kFirstBarColumn);
  screen.PrintText(Run("▄", cells), PrintEnd::Stay);
  screen.MoveCursor(kLowerRow, kFirstBarColumn);
  screen.PrintText(Run("▀", cells), PrintEnd::Stay);
}

}  // namespace

void ProgressBar(Console& console, std::int16_t percent) {
  TextScreen& screen = console.Screen();
  const std::int16_t row = screen.CursorRow();
  const std::int16_t column = screen.CursorColumn();
  if (percent == 0) {
    screen.SetColors(kProgressEmptyColors);
    screen.MoveCursor(kUpperRow, 1);
    screen.PrintText(" Berechne... ", PrintEnd::Stay);
    screen.PrintText(Run("▄", kBarCells), PrintEnd::Stay);
    screen.PrintText("  Abbruch: Esc   ", PrintEnd::Stay);
    // Ends in the bottom right cell; a print that ends there never scrolls.
    screen.MoveCursor(kLowerRow, 1);
    screen.PrintText("             ", PrintEnd::Stay);
    screen.PrintText(Run("▀", kBarCells), PrintEnd::Stay);
    screen.PrintText("                 ", PrintEnd::Stay);
  } else {
    screen.SetColors(kProgressFilledColors);
    const int share = std::min<int>(percent, 99);
    DrawBar(screen, share / 2 + 1);
  }
  screen.MoveCursor(row, column);
  screen.SetColors(kBodyColors);
}
