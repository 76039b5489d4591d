#include "calc/progress_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_dump.h"

namespace {

std::string Repeat(const char* glyph, int count) {
  std::string run;
  for (int i = 0; i < count; ++i) run += glyph;
  return run;
}

const std::string kUpperRow = " Berechne... " + Repeat("▄", 50) + "  Abbruch: Esc";
const std::string kLowerRow = std::string(13, ' ') + Repeat("▀", 50);

// A body with text in the first and the last row that scrolling would move.
void DrawBody(TextScreen& screen) {
  screen.SetColors(0, 7);
  screen.ClearScreen();
  screen.PrintText("first row", PrintEnd::Stay);
  screen.MoveCursor(23, 1);
  screen.PrintText("row 23", PrintEnd::Stay);
}

std::string BarColours(int green) {
  if (green == 0) return "15/4 x80";
  return "15/4 x13, 2/4 x" + std::to_string(green) + ", 15/4 x" + std::to_string(67 - green);
}

void ExpectBar(const TextScreen& screen, int green) {
  EXPECT_EQ(RowText(screen, 24), kUpperRow);
  EXPECT_EQ(RowText(screen, 25), kLowerRow);
  EXPECT_EQ(RowColours(screen, 24), BarColours(green));
  EXPECT_EQ(RowColours(screen, 25), BarColours(green));
  EXPECT_EQ(RowText(screen, 1), "first row");
  EXPECT_EQ(RowText(screen, 23), "row 23");
}

// Calls with the caller's own colours and cursor, which must come back as
// 0 on 7 and the same place.
void CallFrom(HeadlessConsole& h, int row, int column, std::int16_t percent) {
  TextScreen& screen = h.Screen();
  screen.MoveCursor(row, column);
  screen.SetColors(14, 1);
  ProgressBar(h.console, percent);
  EXPECT_EQ(screen.CursorRow(), row);
  EXPECT_EQ(screen.CursorColumn(), column);
  EXPECT_EQ(screen.CurrentAttr(), 0x70) << "colours 0 on 7";
}

TEST(ProgressBarTest, EmptyBarFillsTheTwoBottomRowsWithoutScrolling) {
  HeadlessConsole h;
  DrawBody(h.Screen());
  CallFrom(h, 8, 1, 0);
  ExpectBar(h.Screen(), 0);
}

TEST(ProgressBarTest, FillsCellsForThePercent) {
  struct Case {
    std::int16_t percent;
    int green;
  };
  const Case cases[] = {{1, 1},   {2, 2},    {3, 2},    {97, 49}, {98, 50},
                        {99, 50}, {100, 50}, {225, 50}, {400, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    HeadlessConsole h;
    DrawBody(h.Screen());
    CallFrom(h, 8, 1, 0);
    CallFrom(h, 19, 73, c.percent);
    ExpectBar(h.Screen(), c.green);
  }
}

TEST(ProgressBarTest, FillsGrowFromTheLeftAndZeroStartsOver) {
  HeadlessConsole h;
  TextScreen& screen = h.Screen();
  DrawBody(screen);
  CallFrom(h, 8, 1, 0);
  for (std::int16_t percent : {0, 1, 2, 3, 97, 98, 99, 100, 225}) CallFrom(h, 19, 40, percent);
  ExpectBar(screen, 50);
  // A smaller share leaves the cells beyond it as they were.
  CallFrom(h, 19, 40, 10);
  ExpectBar(screen, 50);

  // 0 redraws the empty bar and both texts, even over what was put there.
  screen.MoveCursor(24, 1);
  screen.PrintSpaces(79);
  CallFrom(h, 24, 80, 0);
  ExpectBar(screen, 0);
  CallFrom(h, 1, 1, 50);
  ExpectBar(screen, 26);
}

}  // namespace
