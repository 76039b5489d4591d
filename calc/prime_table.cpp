#include "calc/prime_table.h"

#include <cmath>
#include <cstdint>

#include "console/console.h"
#include "console/screen.h"
#include "frame/calculator_screen.h"
#include "frame/palette.h"
#include "frame/waiting_dialogs.h"

namespace {

constexpr const char* kTitle =
    "                     Primzahlen von 1 bis 4350                                  ";
constexpr std::int16_t kLast = 4350;
constexpr std::int16_t kFirstRow = 3;
constexpr std::int16_t kRowAfterColumn = 49;

// Trial division by every integer from 3 to the rounded square root.
bool IsOddPrime(std::int16_t n) {
  const auto root = static_cast<std::int16_t>(std::nearbyint(std::sqrt(static_cast<double>(n))));
  for (std::int16_t divisor = 3; divisor <= root; ++divisor) {
    if (n % divisor == 0) return false;
  }
  return true;
}

}  // namespace

void PrimeTable(Console& console) {
  TextScreen& screen = console.Screen();
  screen.SetScreenSize(80, 50);
  screen.SetColors(kBodyColors);
  screen.ClearScreen();
  DrawHeaderBar(console, kTitle);
  screen.MoveCursor(kFirstRow);
  screen.PrintText(" 1", PrintEnd::NewLine);
  screen.PrintText(" 2", PrintEnd::NewLine);
  std::int16_t row = 4;
  std::int16_t column = 1;
  for (std::int16_t n = 3; n <= kLast; n = static_cast<std::int16_t>(n + 2)) {
    if (!IsOddPrime(n)) continue;
    if (++row == kRowAfterColumn) {
      row = kFirstRow;
      column = static_cast<std::int16_t>(column + 6);
    }
    screen.MoveCursor(row, column);
    PrintNumber(screen, n, PrintEnd::NewLine);
  }
  WaitForEsc(console, 50);
}
