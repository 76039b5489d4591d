#include "console/line_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "support/screen_dump.h"

namespace {

const std::string kLeft = ExtendedKey(75);
const std::string kRight = ExtendedKey(77);
const std::string kHome = ExtendedKey(71);
const std::string kEnd = ExtendedKey(79);
const std::string kInsert = ExtendedKey(82);
const std::string kDelete = ExtendedKey(83);
const std::string kCtrlLeft = ExtendedKey(115);
const std::string kCtrlRight = ExtendedKey(116);
const std::string kCtrlEnd = ExtendedKey(117);
const std::string kEnter = "\r";

// A headless console whose next ReadLine starts at a given cell, in yellow on blue.
struct LineRun {
  LineRun(int row, int column) {
    Screen().SetColors(14, 1);
    Screen().MoveCursor(row, column);
  }
  LineRun& Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) h.platform.Key(key);
    return *this;
  }
  // Runs ReadLine as the numeric entry field calls it.
  HeadlessConsole::Outcome Read() {
    return h.Run([this](Console& console) {
      item = ReadLine(console, {.prompt = "", .question_mark = true}).item;
    });
  }
  TextScreen& Screen() { return h.Screen(); }
  int Row() { return Screen().RawRow(); }
  int Column() { return Screen().RawColumn(); }

  HeadlessConsole h;
  std::optional<std::string> item;
};

TEST(LineInput, TextReachingColumn80MovesTheCursorToTheNextRowAtOnce) {
  struct Case {
    int start_row;
    int length;
    int row, column;  // cursor after Enter
    int typed_row;    // where the "? " and the text stand then
  };
  for (const Case& c : {Case{5, 77, 5, 80, 5}, Case{5, 78, 6, 1, 5}, Case{24, 77, 24, 80, 24},
                        Case{24, 78, 24, 1, 23}}) {
    SCOPED_TRACE(testing::Message() << "row " << c.start_row << ", " << c.length << " characters");
    LineRun run(1, 1);
    run.Screen().PrintText("top", PrintEnd::NewLine);
    run.Screen().PrintText("second", PrintEnd::Stay);
    run.Screen().MoveCursor(25, 1);
    run.Screen().PrintText("bottom", PrintEnd::Stay);
    run.Screen().MoveCursor(c.start_row, 1);
    const std::string text(static_cast<std::size_t>(c.length), '7');
    run.h.platform.Type(text).Key(kEnter);
    run.Read();
    EXPECT_EQ(run.item, text);
    EXPECT_EQ(run.Row(), c.row);
    EXPECT_EQ(run.Column(), c.column);
    EXPECT_EQ(RowText(run.Screen(), c.typed_row), "? " + text);
    EXPECT_EQ(RowColours(run.Screen(), c.typed_row),
              c.length == 78 ? "14/1 x80" : "14/1 x79, 7/0 x1");
    const bool scrolled = c.typed_row != c.start_row;
    EXPECT_EQ(RowText(run.Screen(), 1), scrolled ? "second" : "top");
    EXPECT_EQ(RowText(run.Screen(), 25), "bottom");
  }
}

TEST(LineInput, LeftFromColumn1GoesToColumn80OfTheRowAbove) {
  LineRun run(5, 1);
  run.h.platform.Type(std::string(78, 'a')).Key(kLeft);
  run.Read();  // the script runs dry while the cursor waits
  EXPECT_EQ(run.Row(), 5);
  EXPECT_EQ(run.Column(), 80);
}

TEST(LineInput, QuestionMarkEndingInColumn80StartsTheTextOnTheNextRow) {
  LineRun run(5, 79);
  run.h.platform.Type("7").Key(kEnter);
  run.Read();
  EXPECT_EQ(run.item, "7");
  EXPECT_EQ(Cells(run.Screen(), 5, 79, 80), "? ");
  EXPECT_EQ(RowText(run.Screen(), 6), "7");
  EXPECT_EQ(run.Row(), 6);
  EXPECT_EQ(run.Column(), 2);
}

TEST(LineInput, EnterLeavesTheCursorHiddenAtTheEditPosition) {
  LineRun run(5, 10);
  run.h.platform.Type("12345").Key(kLeft).Key(kLeft).Key(kEnter);
  run.Read();
  EXPECT_EQ(run.item, "12345");
  EXPECT_EQ(run.Row(), 5);
  EXPECT_EQ(run.Column(), 10 + 2 + 5 - 2);
  EXPECT_FALSE(run.Screen().CursorVisible());
}

TEST(LineInput, CursorShapeShowsTheMode) {
  struct Case {
    std::optional<CursorShape> set;  // by ShowCursor before the line input
    std::vector<std::string> keys;
    CursorShape waiting;
  };
  const Case cases[] = {
      {std::nullopt, {"1"}, {7, 7}},         {std::nullopt, {kInsert}, {4, 7}},
      {std::nullopt, {"\x12", "1"}, {4, 7}}, {std::nullopt, {"\x12", "\x12"}, {7, 7}},
      {CursorShape{3, 5}, {"1"}, {3, 5}},    {CursorShape{3, 5}, {"\x12"}, {4, 5}},
  };
  for (const Case& c : cases) {
    LineRun run(5, 1);
    if (c.set) {
      run.Screen().ShowCursor(c.set->first_line, c.set->last_line);
      run.Screen().HideCursor();
    }
    run.Keys(c.keys).Read();
    EXPECT_EQ(run.h.platform.LastCursor(), (CursorView{true, c.waiting}))
        << testing::PrintToString(c.keys);
    EXPECT_FALSE(run.Screen().CursorVisible());
  }
}

TEST(LineInput, EditingKeys) {
  struct Case {
    std::vector<std::string> keys;  // Enter follows
    std::string item;
    int column;  // of the cursor after Enter; the line starts in column 3
    int beeps = 0;
  };
  const std::string tab_x = std::string(8, ' ') + "x";
  const Case cases[] = {
      {{"a", "b", "c", "\b"}, "ab", 5},
      {{"a", "b", "c", kHome, "\b"}, "bc", 3},  // at position 0 the character under it goes
      {{"a", "b", "c", "\x0b", "\x08"}, "bc", 3},
      {{"a", "b", "c", kHome, kDelete}, "bc", 3},
      {{"a", "b", "c", kDelete}, "abc", 6},
      {{"a", "b", "c", kHome, "X"}, "Xbc", 4},
      {{"a", "b", "c", kHome, kEnd, "d"}, "abcd", 7},
      {{"a", "b", "c", "\x0b", "\x0e", "d"}, "abcd", 7},
      {{"a", "b", "c", kLeft, kLeft, kInsert, "X"}, "aXbc", 5},
      {{"a", "b", "c", kLeft, kLeft, "\x12", "X", "\x12", "Y"}, "aXYc", 6},
      {{"a", "b", "c", kLeft, kLeft, "\x1d", "X"}, "Xbc", 4},
      {{"a", "b", "\x1d", "\x1c", "c"}, "abc", 6},
      {{"a", kRight, "b"}, "a b", 6},  // Right at the end appends a blank
      {{"a", "\x1c", "b"}, "a b", 6},
      {{"a", "b", " ", "c", "d", kCtrlLeft, "X"}, "ab Xd", 7},
      {{"a", "b", " ", "c", "d", kCtrlLeft, "\x02", "X"}, "Xb cd", 4},
      {{"a", "b", " ", "+", "c", "d", kHome, kCtrlRight, "X"}, "ab +Xd", 8},
      {{"a", "b", "-", "c", kHome, "\x06", "\x06", "X"}, "ab-cX", 8},
      {{"a", "b", "c", "d", kLeft, kLeft, kCtrlEnd}, "ab", 5},
      {{"a", "b", "c", "d", kHome, "\x05"}, "", 3},
      {{"a", "b", "c", "\x1b", "d"}, "d", 4},
      {{"a", "b", "c", kLeft, "\x15"}, "", 3},
      {{"-", "\t", "x"}, "-       x", 12},
      {{"a", "b", "c", "\t", "x"}, "abc     x", 12},
      {{"a", "b", "c", "d", "e", "f", "g", "h", "\t", "x"}, "abcdefgh" + tab_x, 20},
      {{"a", "\n", "\x14", "b"}, "ab", 5},
      {{"\x01", "\x1a"}, "\x01\x1a", 5},                           // shown as their glyphs
      {{"1", ExtendedKey(63), ExtendedKey(133), "2"}, "12", 5},    // F5, F11: ignored
      {{"1", ExtendedKey(72), ExtendedKey(80), "2"}, "12", 5, 2},  // Up, Down: refused
      {{ExtendedKey(73), ExtendedKey(81), ExtendedKey(119), ExtendedKey(118), ExtendedKey(132)},
       "",
       3,
       5},
      // Shift+Tab, Alt+A, Alt+1, Shift+F1, Shift+F11
      {{ExtendedKey(15), ExtendedKey(30), ExtendedKey(120), ExtendedKey(84), ExtendedKey(135)},
       "",
       3,
       5},
      {{"\x07", "\x0c", "\x1e", "\x1f"}, "", 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    LineRun run(5, 1);
    run.Keys(c.keys).Keys({kEnter}).Read();
    EXPECT_EQ(run.item, c.item);
    EXPECT_EQ(run.Column(), c.column);
    EXPECT_EQ(run.h.platform.Beeps(), c.beeps);
    // The echo matches the line, freed cells blanked.
    std::string shown = "? " + c.item;
    while (shown.back() == ' ') shown.pop_back();
    EXPECT_EQ(RowText(run.Screen(), 5), Cp437ToUtf8(shown));
  }
}

TEST(LineInput, DeletingInALongLineRedrawsAcrossRows) {
  LineRun run(5, 1);
  run.h.platform.Type("x" + std::string(80, 'a')).Key(kHome).Key(kDelete).Key(kDelete).Key(kEnter);
  run.Read();
  EXPECT_EQ(run.item, std::string(79, 'a'));
  EXPECT_EQ(RowText(run.Screen(), 5), "? " + std::string(78, 'a'));
  EXPECT_EQ(RowText(run.Screen(), 6), "a");
  EXPECT_EQ(run.Row(), 5);
  EXPECT_EQ(run.Column(), 3);
}

TEST(LineInput, LineHoldsAtMost255Characters) {
  LineRun full(5, 1);
  full.h.platform.Type(std::string(255, 'a'));
  full.Read();
  EXPECT_EQ(full.h.platform.Beeps(), 0);

  LineRun run(5, 1);
  // The 256th character, a blank from Right and a Tab are refused; overwriting is not.
  run.h.platform.Type(std::string(256, 'a')).Key(kRight).Key("\t").Key(kHome).Type("b").Key(kEnter);
  run.Read();
  EXPECT_EQ(run.h.platform.Beeps(), 3);
  EXPECT_EQ(run.item, "b" + std::string(254, 'a'));
  EXPECT_EQ(RowText(run.Screen(), 8), std::string(257 - 240, 'a'));
}

TEST(LineInput, InvalidLinesAreReadAgainTwoRowsFurtherDown) {
  struct Case {
    std::string first;
    std::string second;
    std::string item;
  };
  // No comma trap is enabled, so the comma reaches the line.
  for (const Case& c : {Case{"\"12\"3", "\"12\"", "12"}, Case{"1,5", "1\"2", "1\"2"}}) {
    LineRun run(5, 10);
    run.h.platform.Type(c.first).Key(kEnter).Type(c.second).Key(kEnter);
    run.Read();
    EXPECT_EQ(run.item, c.item);
    EXPECT_EQ(RowTexts(run.Screen(), 5, 7), (std::vector<std::string>{
                                                "         ? " + c.first,
                                                "Redo from start",
                                                "? " + c.second,
                                            }));
    EXPECT_EQ(RowColours(run.Screen(), 6), "14/1 x15, 7/0 x65");
    EXPECT_EQ(run.Row(), 7);
  }
}

TEST(LineInput, TrappedCommasNeverReachTheLineAndTheirHandlerWaits) {
  LineRun run(5, 1);
  int handled = 0;
  Console& console = run.h.console;
  console.TrapKey(15, std::string_view("\x00\x33", 2));
  console.TrapKey(15, [&](Console&) { ++handled; });
  console.TrapKey(15, TrapSwitch::Enable);
  run.h.platform.Type("2,,5").Key(kEnter);
  run.Read();
  EXPECT_EQ(run.item, "25");
  EXPECT_EQ(RowText(run.Screen(), 5), "? 25");
  EXPECT_EQ(handled, 0);
  console.RunPendingTraps();
  EXPECT_EQ(handled, 1);
}

TEST(LineInput, CtrlCBreaksAtTheEndOfTheLine) {
  LineRun run(5, 1);
  run.h.platform.Type("12").Key(kLeft).Key("\x03").KeyAt(5.0, "x");
  const HeadlessConsole::Outcome outcome = run.Read();
  EXPECT_EQ(outcome.exit_status, 130);
  EXPECT_EQ(outcome.exit_reason, "*Break*");
  EXPECT_FALSE(run.item);
  EXPECT_EQ(RowTexts(run.Screen(), 5, 6),
            (std::vector<std::string>{"? 12*Break*", "Hit any key to return to system"}));
}

// The line as an editor of whole lines uses it: raw, with Up, Down and Esc
// handed back, a preset text and a shorter limit.
TEST(LineInput, RawLineHandsUpDownAndEscToTheCaller) {
  const std::string kUp = ExtendedKey(72);
  const std::string kDown = ExtendedKey(80);
  struct Case {
    std::string preset;
    std::size_t max_length;
    std::vector<std::string> keys;
    std::string line;
    LineEnd end;
    int beeps;
  };
  const Case cases[] = {
      // The whole line: no item taken, no "Redo from start".
      {"", 255, {"1", ",", "5", " ", "\"", "x", "\"", kEnter}, "1,5 \"x\"", LineEnd::Enter, 0},
      {"", 255, {"1", "2", kUp}, "12", LineEnd::Up, 0},
      {"", 255, {"1", "2", kDown}, "12", LineEnd::Down, 0},
      {"", 255, {"1", "2", "\x1b"}, "12", LineEnd::Esc, 0},
      {"", 255, {"1", "2", "\x15", "3", kEnter}, "3", LineEnd::Enter, 0},  // Ctrl+U still clears
      {"", 3, {"a", "b", "c", "d", kEnter}, "abc", LineEnd::Enter, 1},
      {"abc", 255, {"d", kHome, "x", kEnter}, "xbcd", LineEnd::Enter, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LineRun run(5, 1);
    run.Keys(c.keys);
    std::optional<ReadLineResult> result;
    run.h.Run([&](Console& console) {
      result = ReadLine(console, {.question_mark = true,
                                  .raw_line = true,
                                  .up_down_esc_to_caller = true,
                                  .initial_text = c.preset,
                                  .max_length = c.max_length});
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->item, c.line);
    EXPECT_EQ(result->end, c.end);
    EXPECT_EQ(run.h.platform.Beeps(), c.beeps);
    EXPECT_EQ(RowText(run.Screen(), 5), "? " + c.line);
    EXPECT_EQ(run.Row(), 5);
  }
}

TEST(LineInput, WithoutTheOptionsUpBeepsAndEscClears) {
  LineRun run(5, 1);
  run.Keys({"1", ExtendedKey(72), ExtendedKey(80), "\x1b", "2", kEnter});
  run.Read();
  EXPECT_EQ(run.item, "2");
  EXPECT_EQ(run.h.platform.Beeps(), 2);
}

TEST(LineItem, TakesOneItemOfTheLine) {
  struct Case {
    std::string line;
    std::optional<std::string> item;
  };
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"12", "12"},
      {" \t\n12  ", "12"},
      {" 1 2 ", "1 2"},
      {"12\t", "12\t"},
      {"\"12\"", "12"},
      {"  \"12\"  ", "12"},
      {"\" 1,2 \"", " 1,2 "},
      {"\"1,2", "1,2"},  // no closing quote: to the end
      {"\"\"", ""},
      {"1\"2", "1\"2"},
      {"\"12\"3", std::nullopt},
      {"\"12\",", std::nullopt},
      {"1,5", std::nullopt},
      {"1 ,", std::nullopt},
      {",", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LineItem(c.line), c.item) << '"' << c.line << '"';
}

}  // namespace
