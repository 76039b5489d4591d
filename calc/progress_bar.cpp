#include "calc/progress_bar.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "frame/palette.h"
#include "frame/texts.h"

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

// The whole bar's halves in code page 437, converted once: an update only
// prints the first cells of them.
const std::string& UpperHalves() {
  static const std::string halves = Utf8ToCp437(Run("▄", kBarCells));
  return halves;
}
const std::string& LowerHalves() {
  static const std::string halves = Utf8ToCp437(Run("▀", kBarCells));
  return halves;
}

// Lower halves in the upper row and upper halves in the lower row make one
// bar of full cell height across the border of the two rows.
void DrawBar(TextScreen& screen, int cells) {
  const auto count = static_cast<std::size_t>(cells);
  screen.MoveCursor(kUpperRow, kFirstBarColumn);
  screen.PrintItem(std::string_view(UpperHalves()).substr(0, count), PrintEnd::Stay);
  screen.MoveCursor(kLowerRow, kFirstBarColumn);
  screen.PrintItem(std::string_view(LowerHalves()).substr(0, count), PrintEnd::Stay);
}

}  // namespace

void ProgressBar(Console& console, std::int16_t percent) {
  TextScreen& screen = console.Screen();
  const std::int16_t row = screen.CursorRow();
  const std::int16_t column = screen.CursorColumn();
  if (percent == 0) {
    screen.SetColors(kProgressEmptyColors);
    screen.MoveCursor(kUpperRow, 1);
    // The texts are plain ASCII, the same bytes in code page 437.
    screen.PrintItem(In(console, texts::prime_factors::kWorking), PrintEnd::Stay);
    screen.PrintItem(UpperHalves(), PrintEnd::Stay);
    screen.PrintItem(In(console, texts::prime_factors::kCancel), PrintEnd::Stay);
    // Ends in the bottom right cell; a print that ends there never scrolls.
    screen.MoveCursor(kLowerRow, 1);
    screen.PrintItem("             ", PrintEnd::Stay);
    screen.PrintItem(LowerHalves(), PrintEnd::Stay);
    screen.PrintItem("                 ", PrintEnd::Stay);
  } else {
    screen.SetColors(kProgressFilledColors);
    const int share = std::min<int>(percent, 99);
    DrawBar(screen, share / 2 + 1);
  }
  screen.MoveCursor(row, column);
  screen.SetColors(kBodyColors);
}
