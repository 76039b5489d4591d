// The table of values of `tabelle`, on a headless console: the columns, the
// paging keys, the options of the line and what is wrong with them.
#include "helpers/calcul/table_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "helpers/calcul/pocket_calculator.h"
#include "support/screen_dump.h"

namespace {

// Types whole `tabelle` lines into the pocket calculator on a headless console and compares the
// screen it leaves with literal rows. A run gets the line, Enter and any paging keys queued first,
// then runs the calculator, then reads rows 1 to 25. Rows 1 and 2 hold the heading and its rule,
// rows 3 to 24 up to 22 values, row 25 the footer. Runs made through the helpers share nothing,
// since a new console is built per call. Lines with a mistake leave the calculator on screen, with
// a message under the typed line.
std::vector<std::string> Screen(const std::string& line, std::vector<Key> keys = {}) {
  HeadlessConsole h;
  h.platform.Type(line).Press(KeyName::Enter);
  for (const Key& key : keys) h.platform.Press(key);
  h.Run(PocketCalculator);
  return RowTexts(h.Screen(), 1, 25);
}

// Rows are counted from 1 here, as on the screen, while the vector from Screen counts from 0, so
// `row` has to lie between 1 and 25; nothing checks it.
std::string Row(const std::string& line, int row, std::vector<Key> keys = {}) {
  return Screen(line, std::move(keys))[static_cast<std::size_t>(row - 1)];
}

// x from -10 to 10 in steps of 0.5: 41 rows, a page of 22; one page down
// shows the last 22.
const std::vector<std::string> kParabolaSecondPage{
    "  x                                     │ y1 = x^2",
    "────────────────────────────────────────┼───────────────────────────────────────",
    " -.5                                    │  .25",
    "  0                                     │  0",
    "  .5                                    │  .25",
    "  1                                     │  1",
    "  1.5                                   │  2.25",
    "  2                                     │  4",
    "  2.5                                   │  6.25",
    "  3                                     │  9",
    "  3.5                                   │  12.25",
    "  4                                     │  16",
    "  4.5                                   │  20.25",
    "  5                                     │  25",
    "  5.5                                   │  30.25",
    "  6                                     │  36",
    "  6.5                                   │  42.25",
    "  7                                     │  49",
    "  7.5                                   │  56.25",
    "  8                                     │  64",
    "  8.5                                   │  72.25",
    "  9                                     │  81",
    "  9.5                                   │  90.25",
    "  10                                    │  100",
    " Esc: zurück │ ↑↓ Bild↑ Bild↓ Pos1 Ende: blättern │ Zeilen 20-41 von 41",
};

// The view moves over 41 values, and the top one shown stays between 1 and 20, because 41 - 22 + 1
// = 20 is the last start that still fills a page.
TEST(TableScreen, PagesThroughTheValues) {
  EXPECT_EQ(Row("tabelle x^2", 3), " -10                                    │  100");
  EXPECT_EQ(Row("tabelle x^2", 25),
            " Esc: zurück │ ↑↓ Bild↑ Bild↓ Pos1 Ende: blättern │ Zeilen 1-22 von 41");
  // A full page down from value 1 would start at 23; it stops at 20, where x = -10 + 19 · 0.5 =
  // -.5. End therefore gives the same screen.
  EXPECT_EQ(Screen("tabelle x^2", {KeyName::PageDown}), kParabolaSecondPage);
  EXPECT_EQ(Screen("tabelle x^2", {KeyName::End}), kParabolaSecondPage);
  // Back up one row, one page, to the top; never beyond the ends.
  EXPECT_EQ(Row("tabelle x^2", 3, {KeyName::PageDown, KeyName::Up}),
            " -1                                     │  1");
  // Down moves by one value: after two of them the top is x = -10 + 2 · 0.5 = -9.
  EXPECT_EQ(Row("tabelle x^2", 3, {KeyName::Down, KeyName::Down}),
            " -9                                     │  81");
  // From value 20 a page up would pass the start, so it stops at value 1. Comparing with a second,
  // keyless run avoids repeating the literal row.
  EXPECT_EQ(Row("tabelle x^2", 3, {KeyName::End, KeyName::PageUp}), Row("tabelle x^2", 3));
  EXPECT_EQ(Row("tabelle x^2", 3, {KeyName::PageDown, KeyName::Home}), Row("tabelle x^2", 3));
  EXPECT_EQ(Row("tabelle x^2", 3, {KeyName::Up}), Row("tabelle x^2", 3));
  EXPECT_EQ(Screen("tabelle x^2", {KeyName::PageDown, KeyName::PageDown}), kParabolaSecondPage);
}

TEST(TableScreen, ColumnsForEachFunctionAndGapsWhereUndefined) {
  // This range gives 21 values 0.2 apart, so value k, counted from 0, stands in rows[2 + k]: x = 0
  // is k = 10 in rows[12], and x = 2 is k = 20 in rows[22].
  const std::vector<std::string> rows = Screen("tabelle sqrt(x); 1/x; x/3; x=-2..2");
  EXPECT_EQ(rows[0], "  x                 │ y1 = sqrt(x)      │ y2 = 1/x          │ y3 = x/3");
  // An undefined value fills just its own cell; the other functions of the same row are still
  // worked out.
  EXPECT_EQ(rows[2],
            " -2                 │ nicht definiert   │ -.5               │ -.666666666666667");
  EXPECT_EQ(rows[12], "  0                 │  0                │ nicht definiert   │  0");
  EXPECT_EQ(rows[22],
            "  2                 │  1.4142135623731  │  .5               │  .666666666666667");
  // The values end at rows[22], yet the footer keeps its place in the last row.
  EXPECT_EQ(rows[24], " Esc: zurück │ ↑↓ Bild↑ Bild↓ Pos1 Ende: blättern │ Zeilen 1-21 von 21");
  // The step of the line, and ans in the range.
  EXPECT_EQ(Row("tabelle x^2; x=0..1; schritt=0.25", 7),
            "  1                                     │  1");
  // The options may come in either order. Steps of 2 from 0 never meet the upper end 3, and the
  // second value is 2.
  EXPECT_EQ(Row("tabelle x^2; schritt=2; x=0..3", 4),
            "  2                                     │  4");
  // `ans` needs an earlier result from the same session, so both lines go into one console instead
  // of through Screen.
  HeadlessConsole h;
  h.platform.Type("3").Press(KeyName::Enter).Type("tabelle x; x=-ans..ans").Press(KeyName::Enter);
  h.Run(PocketCalculator);
  EXPECT_EQ(RowText(h.Screen(), 3), " -3                                     │ -3");
  // Esc brings back the calculator with the line.
  EXPECT_EQ(Row("tabelle x", 3, {KeyName::Esc}), "? tabelle x");
}

// Each x is start + k * step, exactly, and its values are computed as the
// calculator's results are.
TEST(TableScreen, XAndTheValuesAreExact) {
  // The rows run from k = 0 at x = -1, so tenths[2 + k] shows x = -1 + k/10.
  const std::vector<std::string> tenths =
      Screen("tabelle 1/(x-0.3); cos(x*90°); x=-1..1; schritt=0.1");
  EXPECT_EQ(tenths[11], " -.1                      │ -2.5                    │  .987688340595138");
  EXPECT_EQ(tenths[12], "  0                       │ -3.33333333333333       │  1");
  // Here k = 13 and x - 0.3 has to be exactly 0 for the gap to appear. In doubles, -1 + 13 * 0.1
  // is slightly more than 0.3, and the cell would show a huge quotient.
  EXPECT_EQ(tenths[15], "  .3                      │ nicht definiert         │  .891006524188368");
  EXPECT_EQ(tenths[22], "  1                       │  1.42857142857143       │  0");
  EXPECT_EQ(Row("tabelle cos(x°); x=0..360; schritt=90", 4),
            "  90                                    │  0");
  // The third value is -pi + 2 · pi/4 = -pi/2, a pole of the tangent, which must be recognised
  // although pi has no finite decimal form.
  EXPECT_EQ(Row("tabelle tan(x); x=-pi..pi; schritt=pi/4", 5),
            " -1.5707963267949                       │ nicht definiert");
  EXPECT_EQ(Row("tabelle x; x=0..1; schritt=1/3", 5),
            "  .666666666666667                      │  .666666666666667");
}

// Columns are those of the screen, where the prompt `? ` takes two, so the first typed character
// is column 3. `tabelle` fills columns 3 to 9, and the missing function is reported at 10.
TEST(TableScreen, InvalidTableLinesGetAMessageWithTheColumn) {
  struct Case {
    const char* line;
    const char* answer;  // the row below the line
  };
  const Case cases[] = {
      {"tabelle", "  Hier fehlt eine Funktion, z.B. tabelle x^2 (Spalte 10)"},
      {"tabelle x^", "  Ausdruck unvollständig (Spalte 13)"},
      {"tabelle x; x=1", "  Bereich so schreiben: x=-3..3 oder y=-1..1 (Spalte 17)"},
      {"tabelle x; x=3..1", "  Bereich: erst der kleinere Wert, z.B. x=-3..3 (Spalte 16)"},
      {"tabelle x; y=0..1", "  Eine Tabelle hat keinen y-Bereich (Spalte 14)"},
      {"tabelle x; x=0..2*x", "  Unbekannter Name 'x' (Spalte 21)"},
      {"tabelle x; schritt=0", "  Die Schrittweite muss größer als 0 sein (Spalte 22)"},
      {"tabelle x; schritt=", "  Schrittweite so schreiben: schritt=0.5 (Spalte 22)"},
      {"tabelle x; schritt=1; schritt=2", "  Schrittweite doppelt (Spalte 25)"},
      {"tabelle x; schritt=1e-5",
       "  Zu viele Zeilen: höchstens 100000, größere Schrittweite wählen (Spalte 26)"},
      {"tabelle x=0..1", "  Hier fehlt eine Funktion, z.B. tabelle x^2 (Spalte 17)"},
      {"tabellex", "  Unbekannter Name 'tabellex' (Spalte 3)"},
  };
  // The typed line has to stay in row 3 unchanged, with the message directly below it, which also
  // shows that no table was opened.
  for (const Case& c : cases) {
    const std::vector<std::string> rows = Screen(c.line);
    EXPECT_EQ(rows[2], std::string("? ") + c.line) << c.line;
    EXPECT_EQ(rows[3], c.answer) << c.line;
  }
}

}  // namespace
