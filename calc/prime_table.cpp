#include "calc/prime_table.h"

#include <cstdint>

#include "calc/prime_table_math.h"
#include "console/console.h"
#include "console/screen.h"
#include "frame/calculator_screen.h"
#include "frame/palette.h"
#include "frame/texts.h"
#include "frame/waiting_dialogs.h"

namespace {

constexpr std::int16_t kLast = 4350;
constexpr std::int16_t kFirstRow = 3;
constexpr std::int16_t kRowAfterColumn = 49;

}  // namespace

void PrimeTable(Console& console) {
  TextScreen& screen = console.Screen();
  screen.SetScreenSize(80, 50);
  screen.SetColors(kBodyColors);
  screen.ClearScreen();
  DrawHeaderBar(console, In(console, texts::prime_table::kTitle));
  // Every prime moves one row down, from row 3 on; a full column of 46
  // goes on at the next table column.
  std::int16_t row = kFirstRow - 1;
  std::int16_t column = 1;
  for (const std::int16_t n : PrimesUpTo(kLast)) {
    if (++row == kRowAfterColumn) {
      row = kFirstRow;
      column = static_cast<std::int16_t>(column + 6);
    }
    screen.MoveCursor(row, column);
    PrintNumber(screen, n, PrintEnd::NewLine);
  }
  WaitForEsc(console, 50);
}
