/*
 * Plays the LinearSystem dialogue on a HeadlessConsole with queued keys and reads the result off
 * the screen. Six entries give a, b and c of the first equation and then of the second. A unique
 * solution puts x in row 22 and y in row 23; otherwise row 23 holds a message saying why there is
 * none.
 */
#include "calc/linear_system.h"

#include <gtest/gtest.h>

#include "support/screen_dump.h"

namespace {

using Rows = std::vector<std::string>;

// Returns void because a fatal gtest assertion needs that. A failed ASSERT_FALSE leaves this
// helper only, and the calling test goes on to its own checks.
void Calculate(HeadlessConsole& h, const Rows& entries) {
  for (const auto& entry : entries) h.platform.Type(entry + "\r");
  h.platform.Press(KeyName::Esc);
  const auto outcome = h.Run(LinearSystem);
  ASSERT_FALSE(outcome.script_ran_dry);
}

TEST(LinearSystemTest, SolvedSystemScreen) {
  HeadlessConsole h;
  Calculate(h, {"1", "1", "3", "1", "-1", "1"});
  // Adding x + y = 3 and x - y = 1 gives 2x = 4, hence x = 2 and y = 1.
  EXPECT_EQ(RowTexts(h.Screen(), 1, 23),
            (Rows{
                "           Lösung von Linearen Gleichungen mit 2 Unbekannten         03.02.2024",
                "",
                " Gib die erste Gleichung ein:",
                "",
                "    ax + by = c",
                "",
                "       a =  1",
                "       b =  1",
                "       c =  3",
                "",
                " Gib die zweite Gleichung ein:",
                "",
                "    ax + by = c",
                "",
                "       a =  1",
                "       b = -1",
                "       c =  1",
                "",
                "",
                " Die Lösung lautet:",
                "",
                "            x =  2",
                "            y =  1",
            }));
  EXPECT_EQ(RowColours(h.Screen(), 20), "0/7 x80");
  // The text "x =  2" stands in columns 13 to 18 and is highlighted with one blank on both sides,
  // which makes 8 cells.
  EXPECT_EQ(RowColours(h.Screen(), 22), "0/7 x11, 15/2 x8, 0/7 x61");
  EXPECT_EQ(RowColours(h.Screen(), 23), "0/7 x11, 15/2 x8, 0/7 x61");
}

TEST(LinearSystemTest, ZeroDeterminantTellsWhyThereIsNoSingleSolution) {
  const std::string contradiction = "   Es gibt keine Lösung: Die Gleichungen widersprechen sich !";
  const std::string dependent =
      "   Unendlich viele Lösungen: Die Gleichungen sind voneinander abhängig !";
  const std::string parallel =
      "   Es gibt keine Lösung: Die Graphen beider Geraden verlaufen parallel !";
  // Both widths are the message length plus a blank on either side: 58 + 2 for the contradiction,
  // 69 + 2 for the other two messages.
  const std::string short_colours = "0/7 x2, 15/2 x60, 0/7 x18";
  const std::string long_colours = "0/7 x2, 15/2 x71, 0/7 x7";
  struct Case {
    const char* what;
    Rows entries;
    // These references bind to the strings declared above, which must therefore outlive the table.
    const std::string& row23;
    const std::string& colours;
  };
  // An equation 0 = c with c not zero is a contradiction whatever the other one says, even 0 = 0.
  // An equation 0 = 0 adds no condition, so it leaves infinitely many solutions. For y = 2 and 2y
  // = 5 the left sides are proportional but 5 is not 4, so the lines are parallel.
  const Case cases[] = {
      {"0 = 5 and x + y = 2", {"0", "0", "5", "1", "1", "2"}, contradiction, short_colours},
      {"x + y = 2 and 0 = -1", {"1", "1", "2", "0", "0", "-1"}, contradiction, short_colours},
      {"0 = 5 and 0 = 0", {"0", "0", "5", "0", "0", "0"}, contradiction, short_colours},
      {"x + y = 2 and 2x + 2y = 4", {"1", "1", "2", "2", "2", "4"}, dependent, long_colours},
      {"0 = 0 and x + y = 2", {"0", "0", "0", "1", "1", "2"}, dependent, long_colours},
      {"all six 0", {"0", "0", "0", "0", "0", "0"}, dependent, long_colours},
      {"y = 2 and 2y = 4", {"0", "1", "2", "0", "2", "4"}, dependent, long_colours},
      {"x + 2y = 3 and 2x + 4y = 5", {"1", "2", "3", "2", "4", "5"}, parallel, long_colours},
      {"y = 2 and 2y = 5", {"0", "1", "2", "0", "2", "5"}, parallel, long_colours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessConsole h;
    Calculate(h, c.entries);
    EXPECT_EQ(RowText(h.Screen(), 23), c.row23);
    EXPECT_EQ(RowColours(h.Screen(), 23), c.colours);
    // The heading "Die Lösung lautet:" must not appear above a message that there is no single
    // solution.
    EXPECT_EQ(RowText(h.Screen(), 20), "");
  }
}

TEST(LinearSystemTest, RejectedFirstCoefficientSkipsTheRest) {
  HeadlessConsole h;
  // One refused entry is all that is typed; rows 9 to 22, from c of the first equation down, must
  // stay blank.
  Calculate(h, {std::string(69, '9')});
  EXPECT_EQ(RowTexts(h.Screen(), 9, 22), Rows(14, ""));
  EXPECT_EQ(RowText(h.Screen(), 23), "   Fehlerhafte Eingabe über mehr als eine Zeile !!!");
}

TEST(LinearSystemTest, ResultsBeyondTheRangeArePrinted) {
  HeadlessConsole h;
  // D = 1E400 lies beyond the double range, exactly: x and y are 1.
  Calculate(h, {"1E200", "0", "1E200", "0", "1E200", "1E200"});
  // x = (1E200 * 1E200) / 1E400 = 1, which works only if the products do not overflow on the way.
  EXPECT_EQ(RowText(h.Screen(), 22), "            x =  1");
  EXPECT_EQ(RowText(h.Screen(), 23), "            y =  1");

  HeadlessConsole tiny;
  // D = 1E-320: x and y lie beyond the double range and show exactly.
  Calculate(tiny, {"1E-160", "0", "1E300", "0", "1E-160", "1E300"});
  // x = 1E300 / 1E-160 = 1E460, and y is the same quotient.
  EXPECT_EQ(RowText(tiny.Screen(), 22), "            x =  1D+460");
  EXPECT_EQ(RowText(tiny.Screen(), 23), "            y =  1D+460");

  HeadlessConsole infinite;
  // A typed 1E400 is infinite; infinity over infinity is the indefinite value.
  Calculate(infinite, {"1E400", "0", "1", "0", "1", "1"});
  // The limit applies to a typed number, whereas the computed 1E400 in the first run stays finite.
  EXPECT_EQ(RowText(infinite.Screen(), 7), "       a =  1.#INF");
  // The determinant is infinite here, so x = 1 / infinity = 0, while y has infinity above and
  // below the fraction line.
  EXPECT_EQ(RowText(infinite.Screen(), 22), "            x =  0");
  EXPECT_EQ(RowText(infinite.Screen(), 23), "            y = -1.#IND");
}

}  // namespace
