#include "frame/fitted_number.h"

#include <gtest/gtest.h>

#include "console/number_conversion.h"
#include "support/screen_dump.h"

namespace {

// One number at `column` of row 5, with NewLine. A field that ends in
// column 39 has a divider in column 40 behind it, as the left half of the
// intersection screen has.
TEST(PrintFittedNumber, KeepsEveryCharacterInItsFieldAndRow) {
  struct Case {
    const char* value;
    int column;
    int last_column;
    const char* row_5;
    const char* colours_5;
  };
  const Case cases[] = {
      // Fits: as PrintNumber prints it, with its trailing blank (which may
      // fall on the cell behind the field, as it always did).
      {"-1D-300", 18, 39, "                 -1D-300               │", "0/7 x17, 15/2 x8, 0/7 x55"},
      {"1.23456789012345D-300", 18, 39, "                  1.23456789012345D-300",
       "0/7 x17, 15/2 x23, 0/7 x40"},
      {"1.23456789012345D-300", 58, 80,
       "                                                          1.23456789012345D-300",
       "0/7 x57, 15/2 x23"},
      // One character too wide: it takes the blank in front, not the divider.
      {"1.234567890123456D-300", 18, 39, "                 1.234567890123456D-300│",
       "0/7 x16, 15/2 x23, 0/7 x41"},
      {"-1.234567890123456D-300", 18, 39, "                -1.234567890123456D-300│",
       "0/7 x16, 15/2 x23, 0/7 x41"},
      // Up to the row's end: the text fills column 80, the blank is left off.
      {"-1.234567890123456D-300", 58, 80,
       "                                                         -1.234567890123456D-300",
       "0/7 x57, 15/2 x23"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " at " << c.column);
    HeadlessConsole h;
    TextScreen& screen = h.Screen();
    screen.SetColors(0, 7);
    screen.ClearScreen();
    if (c.last_column == 39) {
      screen.MoveCursor(5, 40);
      screen.PrintText("│", PrintEnd::Stay);
    }
    screen.MoveCursor(5, c.column);
    screen.SetColors(15, 2);
    PrintFittedNumber(screen, TextToExactNumber(c.value), c.last_column, PrintEnd::NewLine);
    EXPECT_EQ(RowText(screen, 5), c.row_5);
    EXPECT_EQ(RowColours(screen, 5), c.colours_5);
    EXPECT_EQ(RowText(screen, 6), "");
    EXPECT_EQ(screen.RawRow(), 6);
    EXPECT_EQ(screen.RawColumn(), 1);
  }
}

}  // namespace
