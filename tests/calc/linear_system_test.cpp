#include "calc/linear_system.h"

#include <gtest/gtest.h>

#include "support/screen_dump.h"

namespace {

using Rows = std::vector<std::string>;

void Calculate(HeadlessConsole& h, const Rows& entries) {
  for (const auto& entry : entries) h.platform.Type(entry + "\r");
  h.platform.Key("\x1b");
  const auto outcome = h.Run(LinearSystem);
  ASSERT_FALSE(outcome.script_ran_dry);
}

const char* const kNoSolution =
    "   Es gibt keine Lösung: Die Graphen beider Geraden verlaufen parallel !";

TEST(LinearSystemTest, SolvedSystemScreen) {
  HeadlessConsole h;
  Calculate(h, {"1", "1", "3", "1", "-1", "1"});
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
  EXPECT_EQ(RowColours(h.Screen(), 22), "0/7 x11, 15/2 x8, 0/7 x61");
  EXPECT_EQ(RowColours(h.Screen(), 23), "0/7 x11, 15/2 x8, 0/7 x61");
}

TEST(LinearSystemTest, ZeroDeterminantGivesTheNoSolutionMessage) {
  for (const Rows& entries : {Rows{"1", "2", "3", "2", "4", "5"},  // proportional
                              Rows{"1", "1", "2", "2", "2", "4"},  // dependent
                              Rows{"0", "0", "0", "0", "0", "0"}}) {
    HeadlessConsole h;
    Calculate(h, entries);
    EXPECT_EQ(RowText(h.Screen(), 23), kNoSolution);
    EXPECT_EQ(RowColours(h.Screen(), 23), "0/7 x2, 15/2 x71, 0/7 x7");
    EXPECT_EQ(RowText(h.Screen(), 20), "");
  }
}

TEST(LinearSystemTest, RejectedFirstCoefficientSkipsTheRest) {
  HeadlessConsole h;
  Calculate(h, {std::string(69, '9')});
  EXPECT_EQ(RowTexts(h.Screen(), 9, 22), Rows(14, ""));
  EXPECT_EQ(RowText(h.Screen(), 23), "   Fehlerhafte Eingabe über mehr als eine Zeile !!!");
}

TEST(LinearSystemTest, ResultsBeyondTheRangeArePrinted) {
  HeadlessConsole h;
  // D = 1E400 overflows when stored; x and y become 0 or not a number.
  Calculate(h, {"1E200", "0", "1E200", "0", "1E200", "1E200"});
  EXPECT_EQ(RowText(h.Screen(), 22), "            x =  0");
  EXPECT_EQ(RowText(h.Screen(), 23), "            y =  0");

  HeadlessConsole tiny;
  // A subnormal determinant: x and y overflow when stored.
  Calculate(tiny, {"1E-160", "0", "1E300", "0", "1E-160", "1E300"});
  EXPECT_EQ(RowText(tiny.Screen(), 22), "            x =  1.#INF");
  EXPECT_EQ(RowText(tiny.Screen(), 23), "            y =  1.#INF");

  HeadlessConsole infinite;
  // A typed 1E400 is infinite; infinity over infinity is the indefinite value.
  Calculate(infinite, {"1E400", "0", "1", "0", "1", "1"});
  EXPECT_EQ(RowText(infinite.Screen(), 7), "       a =  1.#INF");
  EXPECT_EQ(RowText(infinite.Screen(), 22), "            x =  0");
  EXPECT_EQ(RowText(infinite.Screen(), 23), "            y = -1.#IND");
}

}  // namespace
