/*
 * Drives a TextScreen through printing, cursor moves, colours and size changes, then reads back
 * cells, colours and cursor. Much of it turns on the line-full state: after a character in column
 * 80 the raw column is 81 and the raw row stays, and the wrap waits until something more is
 * printed. The bottom row lies outside the scrolling region, so new lines scroll only the rows
 * above it. Illegal arguments must raise FatalErrorRaised, and the change count must tell a
 * painter which rows to draw again.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "support/screen_dump.h"

namespace {

const std::string k80(80, 'x');

struct Cursor {
  int row, column;
  bool operator==(const Cursor&) const = default;
};
// Reads the position as stored, where column 81 means line full. CursorRow and CursorColumn
// instead report where the next character would go: raw (1, 81) reads as row 2, column 1.
Cursor RawCursor(const TextScreen& s) {
  return {s.RawRow(), s.RawColumn()};
}

TEST(TextScreenPrint, EightyCharactersLeaveTheLineFullStateOnTheSameRow) {
  TextScreen s;
  s.PrintText(k80, PrintEnd::Stay);
  EXPECT_EQ(s.CursorColumn(), 1);
  EXPECT_EQ(s.CursorRow(), 2);
  s.MoveCursor(std::nullopt, 70);  // a column-only move stays on row 1
  EXPECT_EQ(RawCursor(s), (Cursor{1, 70}));
}

TEST(TextScreenPrint, LineFullStateSurvivesAMoveThatOmitsTheColumn) {
  TextScreen s;
  s.PrintText(k80, PrintEnd::Stay);
  // Only the row is given, so the column stays at 81. The next print therefore wraps from row 5
  // and lands in row 6.
  s.MoveCursor(5);
  s.PrintText("ab", PrintEnd::Stay);
  EXPECT_EQ(RowText(s, 6), "ab");
  EXPECT_EQ(RowText(s, 5), "");
}

TEST(TextScreenPrint, BottomRowFillsWithoutScrollingAndCountsAsRowAbove) {
  TextScreen s;
  s.PrintText("top", PrintEnd::Stay);
  s.MoveCursor(25, 1);
  s.PrintText(k80, PrintEnd::Stay);
  EXPECT_EQ(RowText(s, 1), "top");
  EXPECT_EQ(RowText(s, 25), k80);
  // The next row after 25 would be 26, which does not exist, so the reported row is the last one
  // of the scrolling region.
  EXPECT_EQ(s.CursorRow(), 24);
  // The next character scrolls rows 1 to 24 and lands in row 24, column 1.
  s.WriteChar('y');
  EXPECT_EQ(RowText(s, 1), "");
  EXPECT_EQ(RowText(s, 24), "y");
  EXPECT_EQ(RowText(s, 25), k80);
}

TEST(TextScreenPrint, NewLineOnTheLastTwoRowsScrollsTheRegionOnly) {
  // Both start rows end in the same scroll of rows 1 to 24. From row 24 the "z" moves up to row 23
  // with its row; from row 25 it stays, because the bottom row never scrolls here.
  for (int start_row : {24, 25}) {
    TextScreen s;
    s.SetColors(0, 7);
    for (int row = 1; row <= 25; ++row) {
      s.MoveCursor(row, 1);
      s.PrintText("r" + std::to_string(row), PrintEnd::Stay);
    }
    s.MoveCursor(start_row, 10);
    s.PrintText("z", PrintEnd::NewLine);
    SCOPED_TRACE(start_row);
    EXPECT_EQ(RowText(s, 1), "r2");
    EXPECT_EQ(RowText(s, 23), start_row == 24 ? "r24      z" : "r24");
    EXPECT_EQ(RowText(s, 24), "");
    EXPECT_EQ(RowColours(s, 24), "0/7 x80");  // scrolled in with the current pair
    EXPECT_EQ(RowText(s, 25), start_row == 25 ? "r25      z" : "r25");
    EXPECT_EQ(RawCursor(s), (Cursor{24, 1}));
  }
}

TEST(TextScreenPrint, FitCheckMovesAnItemThatDoesNotFit) {
  struct Case {
    int column;
    Cursor after;
    int row_of_item;
  };
  // The item is four characters wide. From column 78 it would need column 81, so it moves whole to
  // row 2 and ends at column 5. From column 77 it fills columns 77 to 80 exactly and leaves the
  // line-full state.
  for (const Case c : {Case{78, {2, 5}, 2}, Case{77, {1, 81}, 1}}) {
    TextScreen s;
    s.MoveCursor(1, c.column);
    s.PrintItem(" 12 ", PrintEnd::Stay);
    SCOPED_TRACE(c.column);
    EXPECT_EQ(RawCursor(s), c.after);
    EXPECT_EQ(Cells(s, c.row_of_item, c.row_of_item == 1 ? 77 : 1, c.row_of_item == 1 ? 80 : 4),
              " 12 ");
  }
}

TEST(TextScreenPrint, LongItemFromColumnOneSpansRows) {
  TextScreen s;
  // A text longer than a row fits nowhere, so from column 1 it is split where the row ends, here
  // into 80 and 20 characters.
  s.PrintText(std::string(100, 'a'), PrintEnd::Stay);
  EXPECT_EQ(RowText(s, 1), std::string(80, 'a'));
  EXPECT_EQ(RowText(s, 2), std::string(20, 'a'));
}

TEST(TextScreenPrint, BlankLinesFromColumn26StartOnTheNextRowAndStopAbove24) {
  TextScreen s;
  s.SetColors(0, 7);
  s.MoveCursor(2, 26);
  // The first 80 blanks do not fit after column 26, so they go to row 3 and row 2 keeps its old
  // colours. The 21 lines then cover rows 3 to 23. Ending a full line advances by one row, not
  // two, so the cursor stops on row 24 without a scroll.
  for (int i = 0; i < 21; ++i) s.PrintText(std::string(80, ' '), PrintEnd::NewLine);
  EXPECT_EQ(RawCursor(s), (Cursor{24, 1}));
  EXPECT_EQ(RowColours(s, 2), "7/0 x80");
  for (int row = 3; row <= 23; ++row) EXPECT_EQ(RowColours(s, row), "0/7 x80") << row;
  EXPECT_EQ(RowColours(s, 24), "7/0 x80");
}

TEST(TextScreenPrint, EmptyTextDoesNothingEvenWhenLineFull) {
  TextScreen s;
  s.PrintText(k80, PrintEnd::Stay);
  // Printing nothing must not carry out the waiting wrap, or the cursor would leave row 1.
  s.PrintText("", PrintEnd::Stay);
  EXPECT_EQ(RawCursor(s), (Cursor{1, 81}));
}

TEST(TextScreenPrint, TextIsConvertedToCodePage437) {
  TextScreen s;
  // The text has 8 characters but 14 bytes in UTF-8. Counting bytes would leave the cursor at
  // column 15 instead of 9.
  s.PrintText("Größe │─", PrintEnd::Stay);
  EXPECT_EQ(s.At(1, 3).ch, 0x94);
  EXPECT_EQ(s.At(1, 4).ch, 0xE1);
  EXPECT_EQ(s.At(1, 7).ch, 0xB3);
  EXPECT_EQ(s.At(1, 8).ch, 0xC4);
  EXPECT_EQ(RawCursor(s), (Cursor{1, 9}));  // lengths count code page 437 characters
}

TEST(TextScreenSize, SameSizeChangesNothingOtherSizeResets) {
  TextScreen s;
  s.SetColors(15, 4);
  s.PrintText("keep", PrintEnd::Stay);
  s.ShowCursor(0, 7);
  // Asking for the size already in use must keep text and cursor; the reset below comes only with
  // a real change.
  s.SetScreenSize(80, 25);
  EXPECT_EQ(RowText(s, 1), "keep");
  EXPECT_EQ(RawCursor(s), (Cursor{1, 5}));

  s.SetScreenSize(80, 50);
  EXPECT_EQ(s.Rows(), 50);
  EXPECT_EQ(RowText(s, 1), "");
  EXPECT_EQ(RowColours(s, 50), "7/0 x80");
  EXPECT_EQ(RawCursor(s), (Cursor{1, 1}));
  EXPECT_EQ(s.Shape(), TextScreen::kDefaultShape);
  // The attribute holds the background in the high four bits and the foreground in the low four: 4
  // * 16 + 15 = 0x4F.
  EXPECT_EQ(s.CurrentAttr(), 0x4F);  // the current pair stays
}

TEST(TextScreenSize, FiftyRowsScrollRowsOneTo49) {
  TextScreen s;
  s.SetScreenSize(80, 50);
  s.MoveCursor(50, 1);
  s.PrintText("bottom", PrintEnd::NewLine);
  // With 50 rows the region ends at row 49, so a new line from the bottom row goes up to row 49
  // and "bottom" stays where it was.
  EXPECT_EQ(RawCursor(s), (Cursor{49, 1}));
  EXPECT_EQ(RowText(s, 50), "bottom");
}

TEST(TextScreenSpaces, CountIsModulo80AndNegativeIsNothing) {
  // 80 leaves no spaces and 83 leaves 3, which puts the cursor in column 4. A negative count is
  // dropped rather than wrapped round.
  for (auto [n, column] : {std::pair{79, 80}, {80, 1}, {-3, 1}, {83, 4}}) {
    TextScreen s;
    s.PrintSpaces(n);
    EXPECT_EQ(s.RawColumn(), column) << n;
  }
}

TEST(TextScreenColours, BlinkAndBrightBackgroundsFold) {
  TextScreen s;
  s.SetColors(31, 12);
  s.PrintText("b", PrintEnd::Stay);
  // Background 12 loses its bright bit and becomes 4, while foreground 31 is kept whole, blink
  // included.
  EXPECT_EQ(CellColours(s, 1, 1), "31/4");
  s.ClearScreen();
  EXPECT_EQ(RowColours(s, 25), "31/4 x80");
}

TEST(TextScreenColours, APairSetsWhatItsTwoNumbersSet) {
  for (auto [foreground, background] : {std::pair{0, 7}, {15, 4}, {31, 12}}) {
    TextScreen numbers;
    TextScreen pair;
    numbers.SetColors(foreground, background);
    pair.SetColors(
        ColorPair{static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background)});
    EXPECT_EQ(pair.CurrentAttr(), numbers.CurrentAttr()) << foreground << "/" << background;
  }
}

TEST(TextScreenErrors, ArgumentsOutOfRangeAreIllegalFunctionCalls) {
  TextScreen s;
  // The failure line is reached only when the call returns normally. A raised error must also name
  // a routine, whichever call caused it.
  auto expect_illegal = [](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const FatalErrorRaised& e) {
      EXPECT_STREQ(e.what(), "Illegal function call");
      EXPECT_FALSE(e.Routine().empty());
    }
  };
  // Rows 0 and 26 and column 81 are the nearest values outside an 80 by 25 screen. Foreground 32
  // is the first beyond 31, which the blink test uses as a legal value.
  expect_illegal([&] { s.MoveCursor(0, 1); });
  expect_illegal([&] { s.MoveCursor(26); });
  expect_illegal([&] { s.MoveCursor(std::nullopt, 81); });
  expect_illegal([&] { s.SetColors(32, 0); });
  expect_illegal([&] { s.SetColors(0, 16); });
  expect_illegal([&] { s.ShowCursor(32); });
  expect_illegal([&] { s.SetScreenSize(80, 43); });
  expect_illegal([&] { s.SetScreenSize(40, 25); });
}

// A named function, because the test below expects this very name in the error. Renaming it means
// changing the expected string too.
void PaintInNoColour(TextScreen& s) {
  s.SetColors(ColorPair{0, 16});
}

TEST(TextScreenErrors, APairOutOfRangeNamesTheRoutineThatSetIt) {
  TextScreen s;
  try {
    PaintInNoColour(s);
    ADD_FAILURE() << "no error";
  } catch (const FatalErrorRaised& e) {
    EXPECT_STREQ(e.what(), "Illegal function call");
    EXPECT_EQ(e.Routine(), "PaintInNoColour");
  }
}

// Which rows a change marks, as the painter reads them: the rows changed
// since a count taken before the change.
TEST(TextScreenChanges, EachChangeMarksTheRowsItTouches) {
  struct Case {
    const char* what;
    void (*change)(TextScreen&);
    std::vector<int> rows;  // marked rows; empty: only the count grows
  };
  const Case cases[] = {
      {"a print",
       [](TextScreen& s) {
         s.MoveCursor(7, 79);
         s.PrintText("ab", PrintEnd::Stay);
       },
       {7}},
      {"an item that does not fit starts on the next row",
       [](TextScreen& s) {
         // Columns 79 and 80 hold two characters, so the third sends the whole item to row 8. Row
         // 7 must stay unmarked, since nothing was written there.
         s.MoveCursor(7, 79);
         s.PrintText("abc", PrintEnd::Stay);
       },
       {8}},
      {"a cursor move", [](TextScreen& s) { s.MoveCursor(9, 9); }, {}},
      {"the cursor shown", [](TextScreen& s) { s.ShowCursor(0, 7); }, {}},
      {"a row kept in view", [](TextScreen& s) { s.KeepRowInView(25); }, {}},
      {"a new line on the row above the bottom scrolls rows 1 to 24",
       [](TextScreen& s) {
         s.MoveCursor(24, 1);
         s.NewLine();
       },
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
      {"a clear",
       [](TextScreen& s) { s.ClearScreen(); },
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextScreen s;
    s.MoveCursor(3, 3);
    s.PrintText("x", PrintEnd::Stay);
    // Taken after the "x" in row 3, so that earlier mark must not turn up in the result. Taking it
    // sooner would add row 3 to the cases that leave it alone.
    const std::uint64_t before = s.Changes();
    c.change(s);
    EXPECT_GT(s.Changes(), before);
    std::vector<int> marked;
    for (int row = 1; row <= s.Rows(); ++row) {
      if (s.RowChangedSince(row, before)) marked.push_back(row);
    }
    EXPECT_EQ(marked, c.rows);
  }

  // Setting colours changes nothing that shows; a new size marks every row.
  TextScreen s;
  const std::uint64_t before = s.Changes();
  s.SetColors(15, 4);
  EXPECT_EQ(s.Changes(), before);
  s.SetScreenSize(80, 50);
  // Row 50 did not exist when the count was taken, yet it must read as changed, or a painter would
  // leave it undrawn.
  EXPECT_TRUE(s.RowChangedSince(1, before) && s.RowChangedSince(50, before));
}

}  // namespace
