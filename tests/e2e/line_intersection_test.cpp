// The intersection of two lines on the real binary: both lines by two
// points through the choice boxes, the crossing separators, the result,
// and Esc back to the menu. The terminal must show cell for cell what a
// headless run of the same keys holds in its model.
#include "calc/line_intersection.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_platform.h"
#include "harness/zahlwerk_session.h"
#include "support/screen_dump.h"

namespace {

// The "? " of the point fields: the prompt "x_A =" starts at column 4 or 44.
constexpr int kLeftQuestion = 9;
constexpr int kRightQuestion = 49;

struct FieldEntry {
  int row;
  int column;
  const char* keys;
};

// Line 1 through (0|0) and (2|2), line 2 through (0|2) and (2|0): S = (1|1).
const std::vector<FieldEntry> kLineOne = {{6, kLeftQuestion, "0\r"},
                                          {7, kLeftQuestion, "0\r"},
                                          {10, kLeftQuestion, "2\r"},
                                          {11, kLeftQuestion, "2\r"}};
const std::vector<FieldEntry> kLineTwo = {{6, kRightQuestion, "0\r"},
                                          {7, kRightQuestion, "2\r"},
                                          {10, kRightQuestion, "2\r"},
                                          {11, kRightQuestion, "0\r"}};

LocalTime TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm date{};
  gmtime_r(&now, &date);
  LocalTime today;
  today.year = date.tm_year + 1900;
  today.month = date.tm_mon + 1;
  today.day = date.tm_mday;
  return today;
}

// The same keys on the headless platform, dated today, run until the
// script runs dry.
struct HeadlessRun {
  HeadlessPlatform platform{TodayUtc()};
  Console console{platform};

  explicit HeadlessRun(const std::vector<std::vector<FieldEntry>>& lines) {
    for (const auto& line : lines) {
      platform.Type("2");
      for (const FieldEntry& entry : line) platform.Type(entry.keys);
    }
    try {
      RunRoutine(console, LineIntersection);
    } catch (const HeadlessPlatform::ScriptExhausted&) {
      return;
    }
    ADD_FAILURE() << "the headless run ended before its keys ran out";
  }
};

// A PC colour as the terminal shows it.
int AnsiForeground(int pc) {
  constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[static_cast<std::size_t>(pc % 8)] + (pc >= 8 ? 8 : 0);
}
int AnsiBackground(int pc) {
  return AnsiForeground(pc % 8);
}

// Every cell: glyph and colours, but the spinner and the clock of row 25,
// which run on their own time.
void ExpectSameScreen(const PtyTerminal& terminal, const TextScreen& model) {
  for (int row = 1; row <= model.Rows(); ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      if (row == 25 && (column == 2 || (column >= 72 && column <= 79))) continue;
      const TerminalCell cell = terminal.Cell(row, column);
      const Cell& expected = model.At(row, column);
      ASSERT_EQ(cell.text, Cells(model, row, column, column)) << row << "," << column;
      ASSERT_EQ(cell.foreground.index, AnsiForeground(expected.Foreground()))
          << row << "," << column;
      ASSERT_EQ(cell.background.index, AnsiBackground(expected.Background()))
          << row << "," << column;
    }
  }
}

void TypeEntries(PtyTerminal& terminal, const std::vector<FieldEntry>& entries) {
  for (const FieldEntry& entry : entries) {
    ASSERT_TRUE(TypeIntoField(terminal, entry.row, entry.column, entry.keys))
        << "row " << entry.row << "\n"
        << terminal.Dump();
  }
}

}  // namespace

TEST(LineIntersectionTest, TwoPointsForBothLinesCrossingSeparatorsAndBackToTheMenu) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("8");

  // The first box waits with a block cursor two cells behind "ein".
  ASSERT_TRUE(terminal->WaitForText(11, 8, " Gib 1 oder 2 ein   ", kScreenTimeout))
      << terminal->Dump();
  ASSERT_TRUE(terminal->WaitFor([&] { return terminal->Cursor().visible; }, kScreenTimeout));
  EXPECT_EQ(terminal->Cursor().row, 11);
  EXPECT_EQ(terminal->Cursor().column, 26);
  EXPECT_EQ(terminal->Cursor().shape, VTERM_PROP_CURSORSHAPE_BLOCK);
  EXPECT_EQ(terminal->View().ColourRuns(11), "0/7 x7, 11/4 x20, 0/7 x53");
  terminal->Send("2");
  ASSERT_NO_FATAL_FAILURE(TypeEntries(*terminal, kLineOne));

  // The second box; a wrong key brings the cursor back as one scan line.
  ASSERT_TRUE(terminal->WaitForText(11, 48, " Gib 1 oder 2 ein  ", kScreenTimeout))
      << terminal->Dump();
  const HeadlessRun at_second_box({kLineOne});
  ASSERT_NO_FATAL_FAILURE(ExpectSameScreen(*terminal, at_second_box.console.Screen()))
      << terminal->Dump();
  terminal->Send("x");
  ASSERT_TRUE(terminal->WaitFor(
      [&] { return terminal->Cursor().shape == VTERM_PROP_CURSORSHAPE_UNDERLINE; }, kScreenTimeout))
      << terminal->Dump();
  EXPECT_TRUE(terminal->Cursor().visible);
  EXPECT_EQ(terminal->Cursor().row, 11);
  EXPECT_EQ(terminal->Cursor().column, 66);
  terminal->Send("2");
  ASSERT_NO_FATAL_FAILURE(TypeEntries(*terminal, kLineTwo));

  ASSERT_TRUE(terminal->WaitForText(23, 10, " S = ( x_s =  1  │ y_s =  1 )", kScreenTimeout))
      << terminal->Dump();
  ASSERT_TRUE(terminal->WaitForTextAnywhere("Neue Berechnung: beliebige Taste", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->Text(12, 40, 1), "┼");
  EXPECT_EQ(terminal->Text(3, 40, 1), "┬");
  EXPECT_EQ(terminal->Text(19, 40, 1), "┴");
  EXPECT_EQ(terminal->View().ColourRuns(23), "0/7 x9, 15/2 x29, 0/7 x42");
  EXPECT_FALSE(terminal->Cursor().visible);

  const HeadlessRun finished({kLineOne, kLineTwo});
  ASSERT_NO_FATAL_FAILURE(ExpectSameScreen(*terminal, finished.console.Screen()))
      << terminal->Dump();

  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(10), "  (8)  Schnittpunkt zweier Geraden");
}

// Numbers of 23 characters (16 digits and a three-digit exponent) in the
// intercepts' fields: each stands whole in its half, on its row.
TEST(LineIntersectionTest, WidestNumbersStandWholeInTheirHalf) {
  struct Line {
    const char* choice;
    std::vector<FieldEntry> entries;
  };
  struct Case {
    const char* name;
    Line line1, line2;
    int row;           // the row of the wide number
    int first_column;  // the half that row is read in
    const char* half;  // 40 cells from first_column
    const char* colours;
    const char* result;  // row 23 from column 10
  };
  const Case cases[] = {
      {"typed intercept of line 2",
       {"1", {{9, 12, "1\r"}, {7, 17, "0\r"}}},
       {"1", {{9, 52, "2\r"}, {7, 57, "1234567890123456E-315\r"}}},
       7,
       41,
       "     │     └─ t=  1.234567890123456D-300",
       "0/7 x17, 11/4 x3, 0/7 x37, 11/4 x23",
       " S = ( x_s = -1.234567890123456D-300  │ y_s = -1.234567890123456D-300 )"},
      {"computed intercept of line 1",
       {"2",
        {{6, kLeftQuestion, "7\r"},
         {7, kLeftQuestion, "2.5E-296\r"},
         {10, kLeftQuestion, "18\r"},
         {11, kLeftQuestion, "0\r"}}},
       {"1", {{9, 52, "-16.7\r"}, {7, 57, "6\r"}}},
       16,
       1,
       "     │     └─ t= 4.090909090909091D-296│",
       "0/7 x16, 15/2 x23, 0/7 x41",
       " S = ( x_s =  .3592814371257485  │ y_s =  4.009254218835057D-296 )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
    ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
    terminal->Send("8");
    ASSERT_TRUE(terminal->WaitForText(11, 8, " Gib 1 oder 2 ein   ", kScreenTimeout))
        << terminal->Dump();
    terminal->Send(c.line1.choice);
    ASSERT_NO_FATAL_FAILURE(TypeEntries(*terminal, c.line1.entries));
    ASSERT_TRUE(terminal->WaitForText(11, 48, " Gib 1 oder 2 ein  ", kScreenTimeout))
        << terminal->Dump();
    terminal->Send(c.line2.choice);
    ASSERT_NO_FATAL_FAILURE(TypeEntries(*terminal, c.line2.entries));
    ASSERT_TRUE(terminal->WaitForTextAnywhere("Neue Berechnung: beliebige Taste", kScreenTimeout))
        << terminal->Dump();

    EXPECT_EQ(terminal->Text(c.row, c.first_column, 40), c.half) << terminal->Dump();
    EXPECT_EQ(terminal->View().ColourRuns(c.row), c.colours);
    // Nothing ran on into the next row.
    EXPECT_EQ(terminal->Text(c.row + 1, 1, 40), "     │                                 │")
        << terminal->Dump();
    EXPECT_EQ(terminal->RowText(23), std::string(9, ' ') + c.result) << terminal->Dump();
  }
}
