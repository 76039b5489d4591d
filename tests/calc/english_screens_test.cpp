// The calculators in English, as the English menu opens them: headers,
// prompts, results, messages and the closing dialogs' footers, in the same
// cells and colours as their German screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/gcd_lcm.h"
#include "calc/line_intersection.h"
#include "calc/line_through_points.h"
#include "calc/linear_system.h"
#include "calc/prime_factors.h"
#include "calc/prime_table.h"
#include "support/screen_dump.h"

namespace {

using Rows = std::vector<std::string>;
using Routine = void (*)(Console&);

// The footer of the closing dialog without trailing blanks, as RowText returns a row. That its bar
// still runs to column 80 shows up in the colours alone.
const std::string kAgainFooter = "      │ New calculation: any key │               │ Quit: Esc  │";
// One blank and 78 line characters, so the rule ends in column 79. A loop appends them because `─`
// takes three bytes in UTF-8, and std::string's count constructor repeats a single char.
const std::string kRule = " " + [] {
  std::string r;
  for (int i = 0; i < 78; ++i) r += "─";
  return r;
}();
// Runs over the end of a number field's row.
const std::string kLongEntry(80, '1');

// A console speaking English, as after `e` in the menu.
struct English : HeadlessConsole {
  // The language is set before Run, so a routine speaks English from the first row it draws.
  English() { console.SetLanguage(Language::English); }
};

// Types each entry with Enter, then Esc for the closing dialog.
HeadlessConsole::Outcome Calculate(English& h, Routine routine,
                                   const std::vector<std::string>& keys) {
  // The keys are queued before the routine starts, so their order must match the order of its
  // questions. An entry brings its own `\r`; a choice such as "1" in LineIntersection comes
  // without one, as a single key answers the box.
  for (const std::string& key : keys) h.platform.Type(key);
  // This Esc answers the closing dialog, so the routine returns by itself and script_ran_dry stays
  // false. With one entry too few, Esc would reach a number field instead; with one too many, the
  // dialog would take the extra key as "any key" and start a new calculation.
  h.platform.Press(KeyName::Esc);
  return h.Run(routine);
}

// The GCD of 12 and 18 is 6, so 12/18 becomes 2/3 and the LCM is 12 * 18 / 6 = 36. Over that
// denominator 1/12 is 3/36 and 1/18 is 2/36.
TEST(EnglishScreens, GcdLcmOf12And18) {
  English h;
  ASSERT_FALSE(Calculate(h, GcdLcm, {"12\r", "18\r"}).script_ran_dry);
  const std::string indent(37, ' ');
  // The whole screen is compared, blank rows included, so a text that slips by a row or column
  // fails. The header ends in a date, which the headless console must therefore keep fixed.
  EXPECT_EQ(RowTexts(h.Screen(), 1, 25),
            (Rows{
                " Greatest common divisor / lowest common multiple of two numbers     03.02.2024",
                "",
                " Enter the first  number: z1 =  12",
                "",
                " Enter the second number: z2 =  18",
                "",
                kRule,
                "",
                " The greatest common divisor is    :  GCD =  6",
                "",
                " The fraction z1/z2 in lowest terms:  12 / 18  =  2 / 3",
                "",
                kRule,
                "",
                " The lowest common multiple is     :  LCM =  36",
                "",
                " The fractions over a common denominator:",
                "",
                indent + " 1/ 12  =  3 / 36",
                indent + " 1/ 18  =  2 / 36",
                "",
                "",
                "",
                "",
                kAgainFooter,
            }));
  // Colours read as foreground/background and the number of columns, run after run from the left;
  // the runs of a row add up to 80.
  EXPECT_EQ(RowColours(h.Screen(), 1), "15/4 x80");
  // The prompt takes 31 columns. The four cells of the entry field are a blank, the digits 12 and
  // one more blank.
  EXPECT_EQ(RowColours(h.Screen(), 3), "0/7 x31, 14/1 x4, 0/7 x45");
  // The coloured field holds the result with a blank on either side: " GCD =  6 " is 10 cells from
  // column 38. Rows 11 and 15 follow the same pattern with 19 and 11 cells, so a longer English
  // term would show up here.
  EXPECT_EQ(RowColours(h.Screen(), 9), "0/7 x37, 15/2 x10, 0/7 x33");
  EXPECT_EQ(RowColours(h.Screen(), 11), "0/7 x37, 15/2 x19, 0/7 x24");
  EXPECT_EQ(RowColours(h.Screen(), 15), "0/7 x37, 15/2 x11, 0/7 x32");
  EXPECT_EQ(RowColours(h.Screen(), 25), "15/4 x80");
}

// A message of a calculator: where it stands, its text from its first
// column and its colours across the row.
struct Message {
  // Shown by SCOPED_TRACE when a check fails, as the cases share one loop.
  const char* name;
  Routine routine;
  // Entries for Calculate, without the closing Esc, which it adds itself.
  std::vector<std::string> keys;
  int row;
  // Leading blanks count, as they fix the column in which the message starts.
  std::string text;
  // The bar may be wider than the text, and its blank end is visible here but not in `text`. The
  // vertical line's bar is the 62 characters alone, "gcd of zero" has one blank before its 46, and
  // "factors out of range" has one on either side of its 48.
  std::string colours;
};

// The keys drive each routine into one special case. x + y = 1 with 2x + 2y = 5 is parallel, with
// 2x + 2y = 2 dependent, and 0x + 0y = 1 contradicts itself. For LineIntersection, "1", "1\r",
// "0\r" means explicit form, m = 1, t = 0; a second line with t = 5 is parallel, one with t = 0
// identical. After a rejected first entry GcdLcm still takes its second number, while
// LineThroughPoints goes straight to the message, so that case has a single entry.
const Message kMessages[] = {
    {"gcd of zero",
     GcdLcm,
     {"0\r", "5\r"},
     20,
     "          GCD and LCM cannot be found, as z1 or z2 = 0 !",
     "0/7 x9, 15/2 x47, 0/7 x24"},
    {"gcd too large",
     GcdLcm,
     {"3000000000\r", "5\r"},
     20,
     "          GCD and LCM cannot be found, as z1 or z2 > 2 000 000 000 !",
     "0/7 x9, 15/2 x59, 0/7 x12"},
    {"gcd of a fraction",
     GcdLcm,
     {"1.5\r", "5\r"},
     20,
     "          GCD and LCM cannot be found, as z1 or z2 is not a whole number !",
     "0/7 x9, 15/2 x65, 0/7 x6"},
    {"gcd of a rejected entry",
     GcdLcm,
     {kLongEntry + "\r", "5\r"},
     20,
     "          Invalid entry: it ran over more than one line !!!",
     "0/7 x9, 15/2 x51, 0/7 x20"},
    {"vertical line",
     LineThroughPoints,
     {"1\r", "2\r", "1\r", "5\r"},
     22,
     "         The equation is undefined! The line is parallel to the y-axis!",
     "0/7 x9, 15/2 x62, 0/7 x9"},
    {"one point twice",
     LineThroughPoints,
     {"1\r", "2\r", "1\r", "2\r"},
     22,
     "         The points A and B are the same! So they define no line!",
     "0/7 x9, 15/2 x56, 0/7 x15"},
    {"line through a rejected entry",
     LineThroughPoints,
     {kLongEntry + "\r"},
     22,
     "          Invalid entry: it ran over more than one line !!!",
     "0/7 x9, 15/2 x51, 0/7 x20"},
    {"parallel equations",
     LinearSystem,
     {"1\r", "1\r", "1\r", "2\r", "2\r", "5\r"},
     23,
     "   There is no solution: the graphs of both lines are parallel !",
     "0/7 x2, 15/2 x63, 0/7 x15"},
    {"contradicting equations",
     LinearSystem,
     {"0\r", "0\r", "1\r", "1\r", "1\r", "1\r"},
     23,
     "   There is no solution: the equations contradict each other !",
     "0/7 x2, 15/2 x61, 0/7 x17"},
    {"dependent equations",
     LinearSystem,
     {"1\r", "1\r", "1\r", "2\r", "2\r", "2\r"},
     23,
     "   Infinitely many solutions: the equations depend on each other !",
     "0/7 x2, 15/2 x65, 0/7 x13"},
    {"parallel lines",
     LineIntersection,
     {"1", "1\r", "0\r", "1", "1\r", "5\r"},
     21,
     "   The lines are parallel ==> There is no point of intersection !",
     "0/7 x2, 15/2 x64, 0/7 x14"},
    {"identical lines",
     LineIntersection,
     {"1", "1\r", "0\r", "1", "1\r", "0\r"},
     21,
     "   The lines are identical ==> Each of their points is an intersection !",
     "0/7 x2, 15/2 x71, 0/7 x7"},
    {"a line through one point",
     LineIntersection,
     {"2", "1\r", "1\r", "1\r", "1\r"},
     23,
     "   The points A and B are the same! So they define no line!",
     "0/7 x2, 15/2 x58, 0/7 x20"},
    {"factors of one",
     PrimeFactors,
     {"1\r"},
     19,
     "    z = 1 is not a prime number and has no prime factors !!!",
     "0/7 x3, 15/2 x58, 0/7 x19"},
    {"factors out of range",
     PrimeFactors,
     {"0\r"},
     19,
     "    Invalid entry:  z < 1  or  z > 2 000 000 000 !!!",
     "0/7 x3, 15/2 x50, 0/7 x27"},
    {"factors of a fraction",
     PrimeFactors,
     {"2.5\r"},
     19,
     "    Invalid entry:  z is not a whole number !!!",
     "0/7 x3, 15/2 x45, 0/7 x32"},
};

// Runs each case of the table to its closing dialog and compares the message's row, its colours
// and the footer.
TEST(EnglishScreens, MessagesStandWhereTheGermanOnesDo) {
  for (const Message& m : kMessages) {
    SCOPED_TRACE(m.name);
    // A new console for each case, so no text or unread key of the case before can reach this one.
    English h;
    // A case that runs dry ends the whole test here, leaving the later cases unchecked; the EXPECT
    // lines below let the loop go on.
    ASSERT_FALSE(Calculate(h, m.routine, m.keys).script_ran_dry);
    // RowText drops the blanks at a row's end, so the expected text is cut the same way. The text
    // must hold something other than blanks, as back() on an empty string is undefined.
    std::string text = m.text;
    while (text.back() == ' ') text.pop_back();
    EXPECT_EQ(RowText(h.Screen(), m.row), text);
    EXPECT_EQ(RowColours(h.Screen(), m.row), m.colours);
    // The footer shares the screen with the message, so the message must still stand when the
    // closing dialog opens.
    EXPECT_EQ(RowText(h.Screen(), 25), kAgainFooter);
  }
}

// Through A(1, 2) and B(3, 6) the slope is (6 - 2) / (3 - 1) = 2 and t = 2 - 2 * 1 = 0. A t of
// zero is still written out as "+  0".
TEST(EnglishScreens, LineThroughTwoPoints) {
  English h;
  ASSERT_FALSE(Calculate(h, LineThroughPoints, {"1\r", "2\r", "3\r", "6\r"}).script_ran_dry);
  EXPECT_EQ(RowTexts(h.Screen(), 1, 22),
            (Rows{
                "   Equation y = m*x + t of the straight line through two points      03.02.2024",
                "",
                " Enter the coordinates of point A:",
                "",
                "      Enter the x-coordinate x_A of the first point A:",
                "              x_A =  1",
                "",
                "      Enter the y-coordinate y_A of the first point A:",
                "              y_A =  2",
                "",
                " Enter the coordinates of point B:",
                "",
                "      Enter the x-coordinate x_B of the second point B:",
                "              x_B =  3",
                "",
                "      Enter the y-coordinate y_B of the second point B:",
                "              y_B =  6",
                "",
                "",
                " The equation of the line is:",
                "",
                "        y =  2 * x  +  0",
            }));
  // The 16 characters of the equation and a blank on either side make 18 coloured cells.
  EXPECT_EQ(RowColours(h.Screen(), 22), "0/7 x7, 15/2 x18, 0/7 x55");
}

// x + y = 3 and x - y = 1 add up to 2x = 4, so x = 2 and y = 1. The minus of b = -1 stands in the
// cell that a positive number leaves blank.
TEST(EnglishScreens, LinearSystemSolution) {
  English h;
  ASSERT_FALSE(
      Calculate(h, LinearSystem, {"1\r", "1\r", "3\r", "1\r", "-1\r", "1\r"}).script_ran_dry);
  EXPECT_EQ(RowTexts(h.Screen(), 1, 23),
            (Rows{
                "           Solving linear equations with 2 unknowns                  03.02.2024",
                "",
                " Enter the first equation:",
                "",
                "    ax + by = c",
                "",
                "       a =  1",
                "       b =  1",
                "       c =  3",
                "",
                " Enter the second equation:",
                "",
                "    ax + by = c",
                "",
                "       a =  1",
                "       b = -1",
                "       c =  1",
                "",
                "",
                " The solution is:",
                "",
                "            x =  2",
                "            y =  1",
            }));
  EXPECT_EQ(RowColours(h.Screen(), 22), "0/7 x11, 15/2 x8, 0/7 x61");
}

// The choice box and its prompt, in the cells of the German box.
TEST(EnglishScreens, ChoiceBoxesOfTheTwoLines) {
  English h;
  h.platform.Type("1").Type("2\r").Type("3\r");
  // Running dry is wanted here: the routine stops while it waits for the choice, which leaves the
  // second box on the screen to be compared.
  ASSERT_TRUE(h.Run(LineIntersection).script_ran_dry);
  EXPECT_EQ(RowTexts(h.Screen(), 1, 11),
            (Rows{
                "         Finding the point of intersection of two straight lines     03.02.2024",
                "",
                "──────── Entering line 1 ──────────────┬─────── Entering line 2 ────────────────",
                "                                       │",
                " y = m*x + t                           │ ┌─ Choose the form of entry: ───────┐",
                "     │     │                           │ │                                   │",
                "     │     └─ t=  3                    │ │ 1  = explicit form  (y = m*x + t) │",
                "     │                                 │ │ 2  = two points     (A and B)     │",
                "     └─ m =  2                         │ │ Esc= cancel                       │",
                "                                       │ │                                   │",
                "                                       │ └────  Now enter 1 or 2   ──────────┘",
            }));
  // The prompt's field covers columns 48 to 66: a blank, the 16 characters of "Now enter 1 or 2"
  // and two blanks.
  EXPECT_EQ(RowColours(h.Screen(), 11), "0/7 x47, 14/1 x19, 0/7 x14");
  // The cursor waits in the last cell of that field, so a prompt of another length would move it.
  EXPECT_EQ(h.Screen().CursorColumn(), 66);
}

TEST(EnglishScreens, IntersectionOfALineGivenByTwoPoints) {
  English h;
  ASSERT_FALSE(Calculate(h, LineIntersection, {"1", "1\r", "0\r", "2", "0\r", "2\r", "2\r", "0\r"})
                   .script_ran_dry);
  EXPECT_EQ(RowTexts(h.Screen(), 3, 23),
            (Rows{
                "──────── Entering line 1 ──────────────┬─────── Entering line 2 ────────────────",
                "                                       │",
                " y = m*x + t                           │ Enter point A:",
                "     │     │                           │   x_A =  0",
                "     │     └─ t=  0                    │   y_A =  2",
                "     │                                 │",
                "     └─ m =  1                         │ Enter point B:",
                "                                       │   x_B =  2",
                "                                       │   y_B =  0",
                "                                       ├────────────────────────────────────────",
                "                                       │ The equation of line 2 is:",
                "                                       │ y = m*x + t",
                "                                       │     │     │",
                "                                       │     │     └─ t=  2",
                "                                       │     │",
                "                                       │     └─ m = -1",
                "───────────────────────────────────────┴────────────────────────────────────────",
                "",
                "   Lines 1 and 2 intersect at the following point S (x_s │ y_s):",
                "",
                "          S = ( x_s =  1  │ y_s =  1 )",
            }));
}

TEST(EnglishScreens, PrimeFactorsAndTheirProgressBar) {
  English prime;
  prime.platform.Type("97\r");
  // No Esc is queued in this test, so each run ends dry with its last screen still up.
  ASSERT_TRUE(prime.Run(PrimeFactors).script_ran_dry);
  EXPECT_EQ(RowText(prime.Screen(), 19),
            "    z is a prime number, divisible only by 1 and itself !!!");
  EXPECT_EQ(RowColours(prime.Screen(), 19), "0/7 x3, 15/2 x57, 0/7 x20");

  English h;
  h.platform.Type("360\r");
  // 360 = 8 * 9 * 5. A factor that occurs once is written without an exponent, hence the plain 5.
  ASSERT_TRUE(h.Run(PrimeFactors).script_ran_dry);
  EXPECT_EQ(RowText(h.Screen(), 1),
            "   Prime factorisation of a number in the range 1 ... 2 * 10^9       03.02.2024");
  EXPECT_EQ(RowText(h.Screen(), 6), " Enter the number to be split into prime factors:");
  EXPECT_EQ(RowTexts(h.Screen(), 18, 19),
            (Rows{" The prime factorisation is:", "    z =  2 ^ 3  *  3 ^ 2  *  5"}));
  EXPECT_EQ(RowColours(h.Screen(), 19), "0/7 x3, 15/2 x29, 0/7 x48");

  // The bar's frame while a large prime is tried: the script runs dry at
  // the first update.
  English bar;
  bar.platform.Type("1999999973\r");
  // The lambda sets 80 columns by 25 rows before the routine starts, which makes the bar's row 24
  // the last but one.
  bar.Run([](Console& c) {
    c.Screen().SetScreenSize(80, 25);
    PrimeFactors(c);
  });
  // Cells takes a first and a last column and keeps the blanks at the end, so the 13 cells of the
  // label are compared in full.
  EXPECT_EQ(Cells(bar.Screen(), 24, 1, 13), " Working...  ");
  EXPECT_EQ(Cells(bar.Screen(), 24, 64, 80), "  Cancel: Esc    ");
  // The comma is part of the comparison: it shows that the label's colour ends after column 13 and
  // another run follows. The rest of the row is left open.
  EXPECT_EQ(RowColours(bar.Screen(), 24).substr(0, 9), "15/4 x13,");
}

TEST(EnglishScreens, PrimeTableHeaderAndFooter) {
  English h;
  // The table asks for no entry, so a single Esc is enough to end it.
  h.platform.Press(KeyName::Esc);
  ASSERT_FALSE(h.Run(PrimeTable).script_ran_dry);
  EXPECT_EQ(RowText(h.Screen(), 1),
            "                     Prime numbers from 1 to 4350                    03.02.2024");
  // The table's screen has 50 rows, with the footer in the last one. It offers quitting but no new
  // calculation, unlike kAgainFooter.
  EXPECT_EQ(RowText(h.Screen(), 50), std::string(15, ' ') + "│ Quit: Esc  │");
  EXPECT_EQ(RowColours(h.Screen(), 50), "15/4 x80");
}

}  // namespace
