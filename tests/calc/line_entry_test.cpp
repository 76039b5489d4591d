/*
 * Runs EnterLine on a headless console against queued keystrokes and compares the returned
 * LineEntry, the drawn rows, their colours and the cursor with fixed expectations. A test queues
 * its keys first, mostly through TypeEntries, and then calls Enter, which draws the surroundings
 * with DrawHalves, runs the entry and hands the result back as an EntryRun. The screen stays in
 * the console object after the run, so rows and cells are read from there. Rows and columns count
 * from 1, and expected rows carry no trailing blanks.
 */
#include "calc/line_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key.h"
#include "console/number_conversion.h"
#include "support/exact_number_printer.h"
#include "support/screen_dump.h"

namespace {

using Rows = std::vector<std::string>;
using Outcome = LineEntry::Outcome;

constexpr const char* kFrameBottom =
    "───────────────────────────────────────┴──────────────────────────────────────── ";

// A row of the right half: the left half blank, the divider in column 40.
std::string R(const std::string& text = "") {
  // The 39 blanks are single bytes while the divider takes several in UTF-8, so cutting such a
  // string by byte index works only inside the blank part.
  return std::string(39, ' ') + "│" + text;
}

// What each half finds: the divider beside line 1, the frame around line 2.
void DrawHalves(TextScreen& screen, LineSide side) {
  // The colours are set before the clearing so that the blank cells come out as 0 on 7; the tests
  // expect untouched rows to read "0/7 x80".
  screen.SetColors(0, 7);
  screen.ClearScreen();
  const int last_row = side == LineSide::Left ? 13 : 19;
  for (int row = 3; row <= last_row; ++row) {
    screen.MoveCursor(row, 40);
    screen.PrintText("│", PrintEnd::NewLine);
  }
  // Printed after the loop, because the frame's bottom row replaces the plain divider that the
  // loop has just put into row 19.
  if (side == LineSide::Right) {
    screen.MoveCursor(19, 1);
    screen.PrintText(kFrameBottom, PrintEnd::NewLine);
  }
}

// Result of one scripted entry. The entry and the attribute are assigned after EnterLine returns,
// so they keep their defaults when the script runs dry while it still waits for a key.
struct EntryRun {
  LineEntry entry;
  bool script_ran_dry = false;
  int attr_after = 0;
};

EntryRun Enter(HeadlessConsole& h, LineSide side, LineForm first_form = LineForm::Explicit) {
  EntryRun run;
  run.script_ran_dry = h.Run([&](Console& c) {
                          DrawHalves(c.Screen(), side);
                          run.entry = EnterLine(c, side, first_form);
                          run.attr_after = c.Screen().CurrentAttr();
                        }).script_ran_dry;
  return run;
}

// The choice is a single key without Enter, since the box reacts to the key itself; the number
// fields need the carriage return to finish.
void TypeEntries(HeadlessPlatform& platform, const std::string& choice, const Rows& entries) {
  platform.Type(choice);
  for (const auto& entry : entries) platform.Type(entry + "\r");
}

const Rows kLeftBox = {
    "──────── Eingabe der Geraden 1 ────────┐", "                                       │",
    " ┌─ Wähle die Eingabeform: ──────────┐ │", " │                                   │ │",
    " │ 1  = explizite Form (y = m*x + t) │ │", " │ 2  = zwei Punkte    (A und B)     │ │",
    " │ Esc= Abbruch                      │ │", " │                                   │ │",
    " └────  Gib 1 oder 2 ein    ─────────┘ │",
};
const Rows kRightBox = {
    "                                       ┬─────── Eingabe der Geraden 2 ──────────",
    R(),
    R(" ┌─ Wähle die Eingabeform: ──────────┐"),
    R(" │                                   │"),
    R(" │ 1  = explizite Form (y = m*x + t) │"),
    R(" │ 2  = zwei Punkte    (A und B)     │"),
    R(" │ Esc= Abbruch                      │"),
    R(" │                                   │"),
    R(" └────  Gib 1 oder 2 ein   ──────────┘"),
};

// What differs between the two sides while the choice box is shown. The rows are held by
// reference, so both box tables must be defined before the array of sides and live as long as it
// does.
struct SideBox {
  LineSide side;
  const Rows& rows;
  // Runs of equal colour from left to right, written as foreground/background and length. The
  // lengths add up to 80: 7 + 20 + 53 on the left, 47 + 19 + 14 on the right.
  const char* prompt_row_colours;
  int prompt_first, prompt_last;  // the prompt's columns
  // On the left the cursor stands one cell before the prompt's last column (26 of 8 to 27), on the
  // right in the last column itself (66 of 48 to 66).
  int cursor_column;
  CursorShape wrong_key_shape;
};
const SideBox kSides[] = {
    {LineSide::Left, kLeftBox, "0/7 x7, 14/1 x20, 0/7 x53", 8, 27, 26, {3, 5}},
    {LineSide::Right, kRightBox, "0/7 x47, 14/1 x19, 0/7 x14", 48, 66, 66, {8, 8}},
};

TEST(EnterLine, ChoiceBoxWaitsInThePlatformWithTheCursorInThePrompt) {
  for (const SideBox& s : kSides) {
    SCOPED_TRACE(s.cursor_column);
    HeadlessConsole h;
    const EntryRun run = Enter(h, s.side);
    // No key was queued, so the run must end in the first wait. Otherwise the screen would not be
    // showing the waiting box and the checks below would mean nothing.
    ASSERT_TRUE(run.script_ran_dry);
    EXPECT_EQ(RowTexts(h.Screen(), 3, 11), s.rows);
    for (int row = 3; row <= 10; ++row) EXPECT_EQ(RowColours(h.Screen(), row), "0/7 x80") << row;
    EXPECT_EQ(RowColours(h.Screen(), 11), s.prompt_row_colours);
    // The prompt is 20 cells wide on the left and 19 on the right, which is why the expected texts
    // differ by one trailing blank.
    EXPECT_EQ(Cells(h.Screen(), 11, s.prompt_first, s.prompt_last),
              s.side == LineSide::Left ? " Gib 1 oder 2 ein   " : " Gib 1 oder 2 ein  ");
    // The neighbours on both sides must still be 0 on 7, so the coloured strip may be neither
    // wider nor shifted.
    EXPECT_EQ(CellColours(h.Screen(), 11, s.prompt_first - 1), "0/7");
    EXPECT_EQ(CellColours(h.Screen(), 11, s.prompt_last + 1), "0/7");
    EXPECT_EQ(h.Screen().RawRow(), 11);
    EXPECT_EQ(h.Screen().RawColumn(), s.cursor_column);
    // Both sides start with the shape {3, 5}; the side's own shape appears only after a wrong key.
    EXPECT_EQ(h.platform.LastCursor(), (CursorView{true, {3, 5}}));
    // A blocking wait: no polling, so no clock or spinner in the bottom row.
    EXPECT_EQ(h.platform.Polls(), 0);
    EXPECT_EQ(RowText(h.Screen(), 25), "");
  }
}

TEST(EnterLine, WrongKeysAreSwallowedAndEscAbortsWithTheBoxLeft) {
  for (const SideBox& s : kSides) {
    SCOPED_TRACE(s.cursor_column);
    HeadlessConsole h;
    // One key of several kinds: a letter, Enter on its own, an arrow and a function key. None may
    // choose a form or move the prompt, and the final Esc is what lets the run finish without
    // running dry.
    h.platform.Type("a")
        .Press(KeyName::Enter)
        .Press(KeyName::Up)
        .Press(KeyName::F1)
        .Press(KeyName::Esc);
    const EntryRun run = Enter(h, s.side);
    ASSERT_FALSE(run.script_ran_dry);
    EXPECT_EQ(run.entry.outcome, Outcome::Aborted);
    EXPECT_EQ(RowTexts(h.Screen(), 3, 11), s.rows);
    EXPECT_EQ(RowColours(h.Screen(), 11), s.prompt_row_colours);
    // Shown again after the last wrong key, in the side's shape, then hidden.
    EXPECT_EQ(h.platform.LastCursor(), (CursorView{true, s.wrong_key_shape}));
    EXPECT_EQ(h.Screen().RawColumn(), s.cursor_column);
    EXPECT_FALSE(h.Screen().CursorVisible());
  }
}

TEST(EnterLine, ExplicitFormDrawsTheTreeAndTakesAnyNumbers) {
  // The entries are what is typed, m first and then t, although t stands higher on the screen (row
  // 7) than m (row 9). The texts m and t go through TextToExactNumber, so values are compared and
  // not their spelling on the screen.
  struct Case {
    LineSide side;
    Rows entries;
    const char *m, *t;
    Rows rows_3_to_13;
    // The label "m = " ends in column 12 of the left half, so a typed 0 colours columns 13 to 15:
    // sign blank, digit, trailing blank. On the right the same field starts 40 columns later,
    // after 52 cells.
    const char* m_colours;  // row 9
    const char* t_colours;  // row 7
  };
  // The wide cases use 16 digits and a three-digit exponent: 1234567890123456E-315 is
  // 1.234567890123456 times ten to the power of 15 - 315, hence D-300. With its sign position that
  // makes 23 characters. On the left they take columns 17 to 39, on the right 58 to 80, so the
  // divider and the next row stay untouched. The slope -1E400 is shown as -1.#INF, while the value
  // check uses the typed text.
  const Case cases[] = {
      {LineSide::Left,
       {"0", "5"},
       "0",
       "5",
       {
           "──────── Eingabe der Geraden 1 ────────┐",
           "                                       │",
           " y = m*x + t                           │",
           "     │     │                           │",
           "     │     └─ t=  5                    │",
           "     │                                 │",
           "     └─ m =  0                         │",
           "                                       │",
           "                                       │",
           "                                       │",
           "                                       │",
       },
       "0/7 x12, 14/1 x3, 0/7 x65",
       "0/7 x17, 14/1 x3, 0/7 x60"},
      {LineSide::Right,
       {"-2.5", "0"},
       "-2.5",
       "0",
       {
           "                                       ┬─────── Eingabe der Geraden 2 ──────────",
           R(),
           R(" y = m*x + t"),
           R("     │     │"),
           R("     │     └─ t=  0"),
           R("     │"),
           R("     └─ m = -2.5"),
           R(),
           R(),
           R(),
           R(),
       },
       "0/7 x52, 14/1 x5, 0/7 x23",
       "0/7 x57, 14/1 x3, 0/7 x20"},
      // 23 characters fill t's field: from the blank behind "t=" up to the
      // divider on the left, up to column 80 without the trailing blank on
      // the right.
      {LineSide::Left,
       {"-1E400", "1234567890123456E-315"},
       "-1E400",
       "1234567890123456E-315",
       {
           "──────── Eingabe der Geraden 1 ────────┐",
           "                                       │",
           " y = m*x + t                           │",
           "     │     │                           │",
           "     │     └─ t= 1.234567890123456D-300│",
           "     │                                 │",
           "     └─ m = -1.#INF                    │",
           "                                       │",
           "                                       │",
           "                                       │",
           "                                       │",
       },
       "0/7 x12, 14/1 x8, 0/7 x60",
       "0/7 x16, 14/1 x23, 0/7 x41"},
      {LineSide::Right,
       {"-9.999999999999999D-299", "8888888888888889E-315"},
       "-9.999999999999999D-299",
       "8888888888888889E-315",
       {
           "                                       ┬─────── Eingabe der Geraden 2 ──────────",
           R(),
           R(" y = m*x + t"),
           R("     │     │"),
           R("     │     └─ t=  8.888888888888889D-300"),
           R("     │"),
           R("     └─ m = -9.999999999999999D-299"),
           R(),
           R(),
           R(),
           R(),
       },
       "0/7 x52, 14/1 x24, 0/7 x4",
       "0/7 x57, 14/1 x23"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries[0]);
    HeadlessConsole h;
    TypeEntries(h.platform, "1", c.entries);
    const EntryRun run = Enter(h, c.side);
    // The line is looked at only for a completed entry, so a different outcome stops the test
    // here.
    ASSERT_EQ(run.entry.outcome, Outcome::Entered);
    EXPECT_EQ(run.entry.line.form, LineForm::Explicit);
    EXPECT_EQ(run.entry.line.m, TextToExactNumber(c.m));
    EXPECT_EQ(run.entry.line.t, TextToExactNumber(c.t));
    EXPECT_FALSE(run.entry.line.vertical);
    // 0x70 is 0 on 7: the entry must put the normal colours back after the 14 on 1 of its fields.
    EXPECT_EQ(run.attr_after, 0x70);
    EXPECT_EQ(RowTexts(h.Screen(), 3, 13), c.rows_3_to_13);
    EXPECT_EQ(RowColours(h.Screen(), 9), c.m_colours);
    EXPECT_EQ(RowColours(h.Screen(), 7), c.t_colours);
    for (int row : {4, 5, 6, 8, 10, 11}) EXPECT_EQ(RowColours(h.Screen(), row), "0/7 x80") << row;
    EXPECT_EQ(RowText(h.Screen(), 14), c.side == LineSide::Left ? "" : R());
  }
}

TEST(EnterLine, TwoPointFormShowsTheComputedLineOrTheVerticalX) {
  // The points are typed as x_A, y_A, x_B, y_B. For a vertical line m and t stay empty texts and
  // are not compared. The 15 rows run from row 4 to row 18, with the separator in row 12.
  struct Case {
    LineSide side;
    LineForm first_form;
    Rows points;
    const char *m, *t;
    bool vertical;
    Rows rows_4_to_18;
  };
  // The third case by numbers: A = (0, 2) and B = (2, 0) give the slope (0 - 2) / (2 - 0) = -1
  // and, since A lies at x = 0, the intercept 2.
  const Case cases[] = {
      // Equal y: slope 0, intercept y_A.
      {LineSide::Left,
       LineForm::Explicit,
       {"1", "5", "3", "5"},
       "0",
       "5",
       false,
       {
           "                                       │",
           " Gib  Punkt A ein:                     │",
           "   x_A =  1                            │",
           "   y_A =  5                            │",
           "                                       │",
           " Gib  Punkt B ein:                     │",
           "   x_B =  3                            │",
           "   y_B =  5                            │",
           "───────────────────────────────────────┤",
           " Die Geradengleichung 1 lautet:        │",
           " y = m*x + t                           │",
           "     │     │",
           "     │     └─ t=  5",
           "     │",
           "     └─ m =  0",
       }},
      // Equal x: vertical; line 1 was explicit, so the crossing is a tee.
      {LineSide::Right,
       LineForm::Explicit,
       {"2", "1", "2", "5"},
       "",
       "",
       true,
       {
           R(),
           R(" Gib  Punkt A ein:"),
           R("   x_A =  2"),
           R("   y_A =  1"),
           R(),
           R(" Gib  Punkt B ein:"),
           R("   x_B =  2"),
           R("   y_B =  5"),
           "                                       ├────────────────────────────────────────",
           R(" Die Geradengleichung 2 lautet:"),
           R(),
           R("    x =  2"),
           R(),
           R(),
           R(),
       }},
      // Line 1 by two points as well: the separators cross.
      {LineSide::Right,
       LineForm::TwoPoints,
       {"0", "2", "2", "0"},
       "-1",
       "2",
       false,
       {
           R(),
           R(" Gib  Punkt A ein:"),
           R("   x_A =  0"),
           R("   y_A =  2"),
           R(),
           R(" Gib  Punkt B ein:"),
           R("   x_B =  2"),
           R("   y_B =  0"),
           "                                       ┼────────────────────────────────────────",
           R(" Die Geradengleichung 2 lautet:"),
           R(" y = m*x + t"),
           R("     │     │"),
           R("     │     └─ t=  2"),
           R("     │"),
           R("     └─ m = -1"),
       }},
      // An intercept of 23 characters ends in column 80, on its row.
      {LineSide::Right,
       LineForm::Explicit,
       {"0", "-1234567890123456E-315", "1", "-1234567890123456E-315"},
       "0",
       "-1234567890123456E-315",
       false,
       {
           R(),
           R(" Gib  Punkt A ein:"),
           R("   x_A =  0"),
           R("   y_A = -1.234567890123456D-300"),
           R(),
           R(" Gib  Punkt B ein:"),
           R("   x_B =  1"),
           R("   y_B = -1.234567890123456D-300"),
           "                                       ├────────────────────────────────────────",
           R(" Die Geradengleichung 2 lautet:"),
           R(" y = m*x + t"),
           R("     │     │"),
           R("     │     └─ t= -1.234567890123456D-300"),
           R("     │"),
           R("     └─ m =  0"),
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.points));
    HeadlessConsole h;
    TypeEntries(h.platform, "2", c.points);
    const EntryRun run = Enter(h, c.side, c.first_form);
    ASSERT_EQ(run.entry.outcome, Outcome::Entered);
    const LineInput& line = run.entry.line;
    EXPECT_EQ(line.form, LineForm::TwoPoints);
    EXPECT_EQ(line.vertical, c.vertical);
    // A vertical line has no slope or intercept to compare; its x is checked through the point and
    // the drawn rows.
    if (!c.vertical) {
      EXPECT_EQ(line.m, TextToExactNumber(c.m));
      EXPECT_EQ(line.t, TextToExactNumber(c.t));
    }
    // The first and the last typed number are compared, which shows that the four fields reach the
    // right points and coordinates.
    EXPECT_EQ(line.a.x, TextToExactNumber(c.points[0]));
    EXPECT_EQ(line.b.y, TextToExactNumber(c.points[3]));
    EXPECT_EQ(run.attr_after, 0x70);
    EXPECT_EQ(RowTexts(h.Screen(), 4, 18), c.rows_4_to_18);
  }
}

// Two equal points fix no line: the entry ends after y_B as a rejected
// entry does, before the separator; binary doubles took it as x = x_A.
TEST(EnterLine, EqualPointsEndTheEntry) {
  struct Case {
    Rows points;
    const char* row_11;
  };
  // The second case spells the same point in two ways: .1 and 1E-1, .3 and 3D-1. The comparison
  // therefore has to work on values, not on the typed text, and D has to be accepted as an
  // exponent letter like E.
  const Case cases[] = {
      {{"1", "1", "1", "1"}, "   y_B =  1                            │"},
      {{".1", ".3", "1E-1", "3D-1"}, "   y_B =  .3                           │"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points[0]);
    HeadlessConsole h;
    TypeEntries(h.platform, "2", c.points);
    const EntryRun run = Enter(h, LineSide::Left);
    EXPECT_EQ(run.entry.outcome, Outcome::SamePoints);
    EXPECT_EQ(RowText(h.Screen(), 11), c.row_11);
    // No separator and no equation below the points.
    EXPECT_EQ(RowTexts(h.Screen(), 12, 14), (Rows{"                                       │",
                                                  "                                       │", ""}));
  }
}

TEST(EnterLine, ResultColoursOfTheTwoPointForm) {
  HeadlessConsole h;
  TypeEntries(h.platform, "2", {"1", "5", "3", "5"});
  // Typed numbers stand in 14 on 1, computed ones in 15 on 2. The computed field also begins one
  // cell earlier: for m = 0 it covers columns 12 to 15, where a typed 0 would cover 13 to 15.
  Enter(h, LineSide::Left);
  // " " and the number behind each label, in 15 on 2.
  EXPECT_EQ(RowColours(h.Screen(), 18), "0/7 x11, 15/2 x4, 0/7 x65");
  EXPECT_EQ(RowColours(h.Screen(), 16), "0/7 x16, 15/2 x4, 0/7 x60");

  HeadlessConsole vertical;
  TypeEntries(vertical.platform, "2", {"2", "1", "2", "5"});
  Enter(vertical, LineSide::Right);
  // For a vertical line the label is coloured as well: "x =  2 " is 7 cells long and starts in
  // column 45, after the divider and four blanks.
  EXPECT_EQ(RowColours(vertical.Screen(), 15), "0/7 x44, 15/2 x7, 0/7 x29");
}

TEST(EnterLine, RejectedFieldEndsTheEntryWithTheTypedTextLeft) {
  {
    // y_A of line 1 runs over its row: the entry ends there.
    HeadlessConsole h;
    // The label with its question mark takes 10 columns, so 70 digits fill the row exactly up to
    // column 80, and that already counts as running over. They also overwrite the divider in
    // column 40.
    const std::string long_entry(70, '1');
    TypeEntries(h.platform, "2", {"1", long_entry});
    const EntryRun run = Enter(h, LineSide::Left);
    EXPECT_EQ(run.entry.outcome, Outcome::Rejected);
    EXPECT_EQ(RowText(h.Screen(), 7), "   y_A =? " + long_entry);
    EXPECT_EQ(RowTexts(h.Screen(), 8, 13), Rows(6, "                                       │"));
    // 0x1E is 14 on 1: after a rejected field the field colours are still set, so the caller has
    // to choose its own before printing on.
    EXPECT_EQ(run.attr_after, 0x1E);
  }
  {
    // t of line 2, after m: the rest of the tree is not drawn.
    HeadlessConsole h;
    // The text in front of the field ends in column 58, which leaves 22 columns. Of the 30 nines
    // 22 stay in row 7 and the other 8 wrap to the start of row 8.
    const std::string long_entry(30, '9');
    TypeEntries(h.platform, "1", {"2", long_entry});
    const EntryRun run = Enter(h, LineSide::Right);
    EXPECT_EQ(run.entry.outcome, Outcome::Rejected);
    EXPECT_EQ(RowText(h.Screen(), 7), R("     │     └─ t=? " + long_entry.substr(0, 22)));
    // The eight wrapped digits replace the first eight blanks of the row; cutting at byte 8 is
    // fine because these are plain blanks.
    EXPECT_EQ(RowText(h.Screen(), 8), "99999999" + R("     │").substr(8));
    // The slope was entered before t, so its row is already complete when t is rejected.
    EXPECT_EQ(RowText(h.Screen(), 9), R("     └─ m =  2"));
    EXPECT_EQ(run.attr_after, 0x1E);
  }
}

}  // namespace
