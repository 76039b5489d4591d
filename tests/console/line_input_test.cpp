/*
 * Drives ReadLine with scripted keys on a headless console and compares what it returns with what
 * it leaves on the screen: text, colours, cursor, beeps. LineRun carries most of the tests: the
 * constructor places the cursor, keys are queued on the platform, and Read then plays them until
 * ReadLine returns or the run ends inside it. The screen is inspected only after that, so colours,
 * rows and traps have to be set up before Read. The last test needs no console and checks
 * LineItem, which turns a finished line into its item or rejects it.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "support/screen_dump.h"

namespace {

const Key kLeft = KeyName::Left;
const Key kRight = KeyName::Right;
const Key kHome = KeyName::Home;
const Key kEnd = KeyName::End;
const Key kInsert = KeyName::Insert;
const Key kDelete = KeyName::Delete;
const Key kCtrlLeft(KeyName::Left, Key::kCtrl);
const Key kCtrlRight(KeyName::Right, Key::kCtrl);
const Key kCtrlEnd(KeyName::End, Key::kCtrl);
const Key kEnter = KeyName::Enter;

// A headless console whose next ReadLine starts at a given cell, in yellow on blue.
struct LineRun {
  // Rows and columns count from 1. Yellow on blue (14/1) differs from the 7/0 of untouched cells,
  // so RowColours can tell how far the line input has written.
  LineRun(int row, int column) {
    Screen().SetColors(14, 1);
    Screen().MoveCursor(row, column);
  }
  // Only queues the presses; nothing is read before Read. Returning the run lets a test append
  // Enter to a case's keys and start reading in one chain.
  LineRun& Keys(const std::vector<Key>& keys) {
    for (const Key& key : keys) h.platform.Press(key);
    return *this;
  }
  // Runs ReadLine as the numeric entry field calls it.
  HeadlessConsole::Outcome Read() {
    // The assignment happens only when ReadLine returns. A run that ends inside it, as on Ctrl+C,
    // leaves item without a value, which is different from the empty string of an empty line.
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

// The question mark and its blank take two cells. 77 characters therefore end in column 79 and
// leave the cursor in column 80, while 78 fill the row and put the cursor in column 1 of the next
// one before any further key. From row 24 there is no next row to use: the rows above the bottom
// one scroll, the text moves to row 23 and the cursor stays on row 24.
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
    run.h.platform.Type(text).Press(kEnter);
    run.Read();
    EXPECT_EQ(run.item, text);
    EXPECT_EQ(run.Row(), c.row);
    EXPECT_EQ(run.Column(), c.column);
    EXPECT_EQ(RowText(run.Screen(), c.typed_row), "? " + text);
    // With 78 characters 2 + 78 = 80 cells carry the input's colours. With 77 the cursor rests on
    // column 80 without writing there, so that cell keeps 7/0.
    EXPECT_EQ(RowColours(run.Screen(), c.typed_row),
              c.length == 78 ? "14/1 x80" : "14/1 x79, 7/0 x1");
    // The text stands on another row than it started on only after a scroll. Then "top" has left
    // the screen and "second" has moved up to row 1, while row 25 must not move in either case.
    const bool scrolled = c.typed_row != c.start_row;
    EXPECT_EQ(RowText(run.Screen(), 1), scrolled ? "second" : "top");
    EXPECT_EQ(RowText(run.Screen(), 25), "bottom");
  }
}

// 2 + 78 cells fill row 5, so the cursor waits in row 6, column 1, when Left arrives. No Enter
// follows, because the position of interest is the one held while waiting.
TEST(LineInput, LeftFromColumn1GoesToColumn80OfTheRowAbove) {
  LineRun run(5, 1);
  run.h.platform.Type(std::string(78, 'a')).Press(kLeft);
  run.Read();  // the script runs dry while the cursor waits
  EXPECT_EQ(run.Row(), 5);
  EXPECT_EQ(run.Column(), 80);
}

// The question mark lands in column 79 and its blank in column 80, so the wrap happens before any
// text is typed. The 7 goes to row 6, column 1, and the cursor ends in column 2.
TEST(LineInput, QuestionMarkEndingInColumn80StartsTheTextOnTheNextRow) {
  LineRun run(5, 79);
  run.h.platform.Type("7").Press(kEnter);
  run.Read();
  EXPECT_EQ(run.item, "7");
  EXPECT_EQ(Cells(run.Screen(), 5, 79, 80), "? ");
  EXPECT_EQ(RowText(run.Screen(), 6), "7");
  EXPECT_EQ(run.Row(), 6);
  EXPECT_EQ(run.Column(), 2);
}

TEST(LineInput, EnterLeavesTheCursorHiddenAtTheEditPosition) {
  LineRun run(5, 10);
  run.h.platform.Type("12345").Press(kLeft).Press(kLeft).Press(kEnter);
  run.Read();
  EXPECT_EQ(run.item, "12345");
  EXPECT_EQ(run.Row(), 5);
  // Start column, two cells of question mark and blank, five characters, two steps back: column
  // 15. Enter takes the whole line, not just the part left of the cursor.
  EXPECT_EQ(run.Column(), 10 + 2 + 5 - 2);
  EXPECT_FALSE(run.Screen().CursorVisible());
}

TEST(LineInput, CursorShapeShowsTheMode) {
  struct Case {
    std::optional<CursorShape> set;  // by ShowCursor before the line input
    std::vector<Key> keys;
    CursorShape waiting;
  };
  const Case cases[] = {
      {std::nullopt, {Key::Character('1')}, {7, 7}},
      {std::nullopt, {kInsert}, {4, 7}},
      {std::nullopt, {Key::Character(0x12), Key::Character('1')}, {4, 7}},
      {std::nullopt, {Key::Character(0x12), Key::Character(0x12)}, {7, 7}},
      {CursorShape{3, 5}, {Key::Character('1')}, {3, 5}},
      {CursorShape{3, 5}, {Key::Character(0x12)}, {4, 5}},
  };
  for (const Case& c : cases) {
    LineRun run(5, 1);
    if (c.set) {
      // Hiding the cursor again leaves only its shape behind, and the line input has to pick that
      // up although the cursor is invisible when it starts.
      run.Screen().ShowCursor(c.set->first_line, c.set->last_line);
      run.Screen().HideCursor();
    }
    run.Keys(c.keys).Read();
    // No Enter is scripted, so the platform's last cursor is the one shown while waiting for a
    // further key. The screen's own cursor must be hidden again even though the run ended in the
    // middle of the line.
    EXPECT_EQ(run.h.platform.LastCursor(), (CursorView{true, c.waiting}))
        << testing::PrintToString(c.keys);
    EXPECT_FALSE(run.Screen().CursorVisible());
  }
}

// The expected column is 3 plus the edit position, which need not be the end of the line: "abcd"
// cut after two Lefts gives "ab" and column 5. Refused keys beep and change nothing, while some,
// such as F5, F11 and codes 0x0a and 0x14, are dropped silently.
TEST(LineInput, EditingKeys) {
  struct Case {
    std::vector<Key> keys;  // Enter follows
    std::string item;
    int column;  // of the cursor after Enter; the line starts in column 3
    int beeps = 0;
  };
  // Tab stops lie every eight characters of the line, not of the screen. After "abc" a Tab adds
  // five blanks; after eight characters it adds a full eight, so the x is the 17th character and
  // the cursor ends in column 3 + 17 = 20.
  const std::string tab_x = std::string(8, ' ') + "x";
  // Several control codes double a named key: 0x0b Home, 0x0e End, 0x1c Right, 0x1d Left, 0x12
  // Insert, 0x02 and 0x06 Ctrl+Left and Ctrl+Right, 0x05 Ctrl+End, 0x15 Esc. Typing overwrites
  // unless insert mode is on, hence "Xbc" after Home but "aXbc" after Insert.
  const Case cases[] = {
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), Key(KeyName::Backspace)},
       "ab",
       5},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), kHome,
        Key(KeyName::Backspace)},
       "bc",
       3},  // at position 0 the character under it goes
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), Key::Character(0x0b),
        Key::Character(0x08)},
       "bc",
       3},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), kHome, kDelete}, "bc", 3},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), kDelete}, "abc", 6},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), kHome, Key::Character('X')},
       "Xbc",
       4},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), kHome, kEnd,
        Key::Character('d')},
       "abcd",
       7},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), Key::Character(0x0b),
        Key::Character(0x0e), Key::Character('d')},
       "abcd",
       7},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), kLeft, kLeft, kInsert,
        Key::Character('X')},
       "aXbc",
       5},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), kLeft, kLeft,
        Key::Character(0x12), Key::Character('X'), Key::Character(0x12), Key::Character('Y')},
       "aXYc",
       6},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), kLeft, kLeft,
        Key::Character(0x1d), Key::Character('X')},
       "Xbc",
       4},
      {{Key::Character('a'), Key::Character('b'), Key::Character(0x1d), Key::Character(0x1c),
        Key::Character('c')},
       "abc",
       6},
      {{Key::Character('a'), kRight, Key::Character('b')},
       "a b",
       6},  // Right at the end appends a blank
      // Shift with a cursor key is the plain key.
      {{Key::Character('a'), Key(KeyName::Right, Key::kShift), Key::Character('b')}, "a b", 6},
      {{Key::Character('a'), Key::Character('b'), Key::Character(' '), Key::Character('c'),
        Key::Character('d'), Key(KeyName::Left, Key::kCtrl | Key::kShift), Key::Character('X')},
       "ab Xd",
       7},
      {{Key::Character('a'), Key::Character(0x1c), Key::Character('b')}, "a b", 6},
      {{Key::Character('a'), Key::Character('b'), Key::Character(' '), Key::Character('c'),
        Key::Character('d'), kCtrlLeft, Key::Character('X')},
       "ab Xd",
       7},
      {{Key::Character('a'), Key::Character('b'), Key::Character(' '), Key::Character('c'),
        Key::Character('d'), kCtrlLeft, Key::Character(0x02), Key::Character('X')},
       "Xb cd",
       4},
      {{Key::Character('a'), Key::Character('b'), Key::Character(' '), Key::Character('+'),
        Key::Character('c'), Key::Character('d'), kHome, kCtrlRight, Key::Character('X')},
       "ab +Xd",
       8},
      {{Key::Character('a'), Key::Character('b'), Key::Character('-'), Key::Character('c'), kHome,
        Key::Character(0x06), Key::Character(0x06), Key::Character('X')},
       "ab-cX",
       8},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), Key::Character('d'), kLeft,
        kLeft, kCtrlEnd},
       "ab",
       5},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), Key::Character('d'), kHome,
        Key::Character(0x05)},
       "",
       3},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), Key(KeyName::Esc),
        Key::Character('d')},
       "d",
       4},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), kLeft, Key::Character(0x15)},
       "",
       3},
      {{Key::Character('-'), Key(KeyName::Tab), Key::Character('x')}, "-       x", 12},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), Key(KeyName::Tab),
        Key::Character('x')},
       "abc     x",
       12},
      {{Key::Character('a'), Key::Character('b'), Key::Character('c'), Key::Character('d'),
        Key::Character('e'), Key::Character('f'), Key::Character('g'), Key::Character('h'),
        Key(KeyName::Tab), Key::Character('x')},
       "abcdefgh" + tab_x,
       20},
      {{Key::Character('a'), Key::Character('\n'), Key::Character(0x14), Key::Character('b')},
       "ab",
       5},
      {{Key::Character(0x01), Key::Character(0x1a)}, "\x01\x1a", 5},  // shown as their glyphs
      {{Key::Character('1'), Key(KeyName::F5), Key(KeyName::F11), Key::Character('2')},
       "12",
       5},  // F5, F11: ignored
      {{Key::Character('1'), Key(KeyName::Up), Key(KeyName::Down), Key::Character('2')},
       "12",
       5,
       2},  // Up, Down: refused
      {{Key(KeyName::PageUp), Key(KeyName::PageDown), Key(KeyName::Home, Key::kCtrl),
        Key(KeyName::PageDown, Key::kCtrl), Key(KeyName::PageUp, Key::kCtrl)},
       "",
       3,
       5},
      // Shift+Tab, Alt+A, Alt+1, Shift+F1, Shift+F11
      {{Key(KeyName::Tab, Key::kShift), Key::Character('a').Plus(Key::kAlt),
        Key::Character('1').Plus(Key::kAlt), Key(KeyName::F1, Key::kShift),
        Key(KeyName::F11, Key::kShift)},
       "",
       3,
       5},
      {{Key::Character(0x07), Key::Character(0x0c), Key::Character(0x1e), Key::Character(0x1f)},
       "",
       3,
       4},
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
    // The item holds code page 437 bytes and the row text is UTF-8, so the expected text is
    // converted first; codes 0x01 and 0x1a then compare as glyphs. Trimming the blanks stops at
    // the question mark at the latest, so an empty item expects just "?".
    EXPECT_EQ(RowText(run.Screen(), 5), Cp437ToUtf8(shown));
  }
}

// The 81 characters put 78 on row 5 and three on row 6. Deleting the x and one a leaves 79, so one
// a remains on row 6 and the two cells after it must be blanked, although the cursor stays in row
// 5, column 3.
TEST(LineInput, DeletingInALongLineRedrawsAcrossRows) {
  LineRun run(5, 1);
  run.h.platform.Type("x" + std::string(80, 'a'))
      .Press(kHome)
      .Press(kDelete)
      .Press(kDelete)
      .Press(kEnter);
  run.Read();
  EXPECT_EQ(run.item, std::string(79, 'a'));
  EXPECT_EQ(RowText(run.Screen(), 5), "? " + std::string(78, 'a'));
  EXPECT_EQ(RowText(run.Screen(), 6), "a");
  EXPECT_EQ(run.Row(), 5);
  EXPECT_EQ(run.Column(), 3);
}

// The first run types exactly 255 characters and must stay silent, which fixes the limit from
// below; the second goes past it.
TEST(LineInput, LineHoldsAtMost255Characters) {
  LineRun full(5, 1);
  full.h.platform.Type(std::string(255, 'a'));
  full.Read();
  EXPECT_EQ(full.h.platform.Beeps(), 0);

  LineRun run(5, 1);
  // The 256th character, a blank from Right and a Tab are refused; overwriting is not.
  run.h.platform.Type(std::string(256, 'a'))
      .Press(kRight)
      .Press(KeyName::Tab)
      .Press(kHome)
      .Type("b")
      .Press(kEnter);
  run.Read();
  // One beep each for the 256th character, Right and Tab, since the last two would append blanks.
  // The b after Home replaces a character, so the length stays at 255 and nothing beeps.
  EXPECT_EQ(run.h.platform.Beeps(), 3);
  EXPECT_EQ(run.item, "b" + std::string(254, 'a'));
  // 2 + 255 = 257 cells fill rows 5 to 7 with 240, which leaves 17 for row 8.
  EXPECT_EQ(RowText(run.Screen(), 8), std::string(257 - 240, 'a'));
}

// Text after a closing quote, or a comma outside quotes, makes the line invalid. The message goes
// to the next row and a new question mark to column 1 of the row after, whatever column the first
// attempt started in. In 1"2 the quote does not come first, so it is an ordinary character.
TEST(LineInput, InvalidLinesAreReadAgainTwoRowsFurtherDown) {
  struct Case {
    std::string first;
    std::string second;
    std::string item;
  };
  // No comma trap is enabled, so the comma reaches the line.
  for (const Case& c : {Case{"\"12\"3", "\"12\"", "12"}, Case{"1,5", "1\"2", "1\"2"}}) {
    LineRun run(5, 10);
    run.h.platform.Type(c.first).Press(kEnter).Type(c.second).Press(kEnter);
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

// The two commas are taken out before the line sees them, so "2,,5" reads as "25" instead of being
// rejected. ReadLine does not run the handler; it stays pending until RunPendingTraps, and the two
// presses together give one call.
TEST(LineInput, TrappedCommasNeverReachTheLineAndTheirHandlerWaits) {
  LineRun run(5, 1);
  int handled = 0;
  Console& console = run.h.console;
  console.TrapKey(15, Key::Character(',').TrapDefinition());
  console.TrapKey(15, [&](Console&) { ++handled; });
  console.TrapKey(15, TrapSwitch::Enable);
  run.h.platform.Type("2,,5").Press(kEnter);
  run.Read();
  EXPECT_EQ(run.item, "25");
  EXPECT_EQ(RowText(run.Screen(), 5), "? 25");
  EXPECT_EQ(handled, 0);
  console.RunPendingTraps();
  EXPECT_EQ(handled, 1);
}

// Left puts the cursor on the 2, yet "*Break*" must follow the 2 and not overwrite it. The x
// arrives much later, when the prompt for any key is already up. ReadLine never returns, so there
// is no item.
TEST(LineInput, CtrlCBreaksAtTheEndOfTheLine) {
  LineRun run(5, 1);
  run.h.platform.Type("12")
      .Press(kLeft)
      .Press(Key::Character(0x03))
      .KeyAt(5.0, Key::Character('x'));
  const HeadlessConsole::Outcome outcome = run.Read();
  EXPECT_EQ(outcome.exit_status, 130);
  EXPECT_EQ(outcome.exit_reason, "*Break*");
  EXPECT_FALSE(run.item);
  EXPECT_EQ(RowTexts(run.Screen(), 5, 6),
            (std::vector<std::string>{"? 12*Break*", "Hit any key to return to system"}));
}

// Characters typed as text arrive as typed: a glyph whose code is a control
// key's stands in the line as that glyph, one without a cell rings the bell
// and leaves the line as it was, and the real Ctrl+U still clears.
TEST(LineInput, GlyphsStandInTheLineCharactersWithoutACellAreRefusedAloud) {
  struct Case {
    std::vector<Key> keys;  // Enter follows
    std::string row;
    int beeps;
  };
  // Taken as keys, these codes would do harm: ♥ is 3 (Ctrl+C), § is 21 (Ctrl+U), ♪ is 13 (Enter),
  // ← is 27 (Esc) and ⌂ is 127 (Backspace). In the last case code 21 comes as a real key and wipes
  // "12", so only the 7 remains.
  const Case cases[] = {
      {{Key::Typed(U'2'), Key::Typed(U'♥'), Key::Typed(U'§'), Key::Typed(U'♪'), Key::Typed(U'←'),
        Key::Typed(U'⌂')},
       "? 2♥§♪←⌂",
       0},
      {{Key::Typed(U'2'), Key::Typed(U'³'), Key::Typed(U'€'), Key::Typed(U'ア')}, "? 2", 3},
      {{Key::Typed(U'1'), Key::Typed(U'2'), Key::Character(21), Key::Typed(U'7')}, "? 7", 0},
  };
  for (const Case& c : cases) {
    LineRun run(5, 1);
    run.Keys(c.keys).Keys({kEnter});
    const HeadlessConsole::Outcome outcome = run.Read();
    EXPECT_FALSE(outcome.exit_status) << c.row;
    EXPECT_EQ(RowText(run.Screen(), 5), c.row);
    EXPECT_EQ(run.h.platform.Beeps(), c.beeps) << c.row;
  }
}

// The line as an editor of whole lines uses it: raw, with Up, Down and Esc
// handed back, a preset text and a shorter limit.
TEST(LineInput, RawLineHandsUpDownAndEscToTheCaller) {
  const Key kUp = KeyName::Up;
  const Key kDown = KeyName::Down;
  struct Case {
    std::string preset;
    std::size_t max_length;
    std::vector<Key> keys;
    std::string line;
    LineEnd end;
    int beeps;
  };
  // Up, Down and Esc end the line with its text intact and without a beep. With a limit of 3 the d
  // is refused with one beep. A preset puts the cursor behind its text: d gives "abcd", then Home
  // and x overwrite to "xbcd".
  const Case cases[] = {
      // The whole line: no item taken, no "Redo from start".
      {"",
       255,
       {Key::Character('1'), Key::Character(','), Key::Character('5'), Key::Character(' '),
        Key::Character('"'), Key::Character('x'), Key::Character('"'), kEnter},
       "1,5 \"x\"",
       LineEnd::Enter,
       0},
      {"", 255, {Key::Character('1'), Key::Character('2'), kUp}, "12", LineEnd::Up, 0},
      {"", 255, {Key::Character('1'), Key::Character('2'), kDown}, "12", LineEnd::Down, 0},
      {"",
       255,
       {Key::Character('1'), Key::Character('2'), Key(KeyName::Esc)},
       "12",
       LineEnd::Esc,
       0},
      {"",
       255,
       {Key::Character('1'), Key::Character('2'), Key::Character(0x15), Key::Character('3'),
        kEnter},
       "3",
       LineEnd::Enter,
       0},  // Ctrl+U still clears
      {"",
       3,
       {Key::Character('a'), Key::Character('b'), Key::Character('c'), Key::Character('d'), kEnter},
       "abc",
       LineEnd::Enter,
       1},
      {"abc",
       255,
       {Key::Character('d'), kHome, Key::Character('x'), kEnter},
       "xbcd",
       LineEnd::Enter,
       0},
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
    // Stops the test before an empty result is dereferenced, in case the run ended inside
    // ReadLine.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->item, c.line);
    EXPECT_EQ(result->end, c.end);
    EXPECT_EQ(run.h.platform.Beeps(), c.beeps);
    EXPECT_EQ(RowText(run.Screen(), 5), "? " + c.line);
    EXPECT_EQ(run.Row(), 5);
  }
}

// Counterpart of the raw line: the same keys stay inside ReadLine. Up and Down beep once each, and
// Esc clears the 1 and lets editing go on, so only the 2 is returned.
TEST(LineInput, WithoutTheOptionsUpBeepsAndEscClears) {
  LineRun run(5, 1);
  run.Keys({Key::Character('1'), Key(KeyName::Up), Key(KeyName::Down), Key(KeyName::Esc),
            Key::Character('2'), kEnter});
  run.Read();
  EXPECT_EQ(run.item, "2");
  EXPECT_EQ(run.h.platform.Beeps(), 2);
}

// Tab enters blanks, so the line's waits read it (the page keeps it from
// the browser then); the waits after the line do not.
TEST(LineInput, ItsWaitsReadTab) {
  HeadlessConsole h;
  h.platform.Type("1").Press(KeyName::Tab).Press(kEnter).Type("x");
  h.Run([](Console& console) {
    // Has to be a named object, so that it lasts until the lambda ends. ReadLine must switch Tab
    // reading on for its own three waits (1, Tab, Enter) and bring this false back for the WaitKey
    // that takes the x.
    const TabReading outside(console, false);
    ReadLine(console, {.prompt = "", .question_mark = true});
    console.WaitKey();
  });
  EXPECT_EQ(h.platform.TabReadAtWaits(), (std::vector<bool>{true, true, true, false}));
}

// No value means the line is invalid, which is not the same as an empty item. Blanks, tabs and
// newlines are skipped in front, but only blanks at the end, so "12\t" keeps its tab. An opening
// quote protects commas and blanks up to the closing one, after which only blanks may follow.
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
