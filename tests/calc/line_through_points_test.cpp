/*
 * Runs the whole LineThroughPoints dialogue on a HeadlessConsole and checks the text and colours
 * left on its screen. The keys are queued before Run starts, in the order x_A, y_A, x_B, y_B,
 * followed by the key that answers the closing prompt. Row 22 carries the outcome, be it the
 * equation, a message about the points or an input error, so most checks look there.
 */
#include "calc/line_through_points.h"

#include <gtest/gtest.h>

#include "support/screen_dump.h"

namespace {

using Rows = std::vector<std::string>;

// Ends each entry with a carriage return and queues Esc last, so that the prompt after the result
// ends the run instead of starting another round.
HeadlessConsole::Outcome Calculate(HeadlessConsole& h, const Rows& entries) {
  for (const auto& entry : entries) h.platform.Type(entry + "\r");
  h.platform.Press(KeyName::Esc);
  return h.Run(LineThroughPoints);
}

TEST(LineThroughPointsTest, ExampleScreen) {
  HeadlessConsole h;
  const auto outcome = Calculate(h, {"1", "2", "3", "8"});
  ASSERT_FALSE(outcome.script_ran_dry);
  // m = (8 - 2) / (3 - 1) = 3 and t = 2 - 3 * 1 = -1. The minus of t becomes the operator, which
  // gives "-  1" and not "+ -1".
  EXPECT_EQ(RowTexts(h.Screen(), 1, 22),
            (Rows{
                "   Explizite Form der Geradengleichung aus zwei Punkten ermitteln    03.02.2024",
                "",
                " Koordinateneingabe für Punkt A:",
                "",
                "      Gib die X-Koordinate x_A des ersten Punktes A ein:",
                "              x_A =  1",
                "",
                "      Gib die Y-Koordinate y_A des ersten Punktes A ein:",
                "              y_A =  2",
                "",
                " Koordinateneingabe für Punkt B:",
                "",
                "      Gib die X-Koordinate x_B des zweiten Punktes B ein:",
                "              x_B =  3",
                "",
                "      Gib die Y-Koordinate y_B des zweiten Punktes B ein:",
                "              y_B =  8",
                "",
                "",
                " Die Geradengleichung lautet:",
                "",
                "        y =  3 * x  -  1",
            }));
  EXPECT_EQ(RowColours(h.Screen(), 1), "15/4 x80");
  // The runs of equal colour add up to the 80 columns. Columns 21 to 23 hold the entered value:
  // the sign's blank, the digit 1 and one more blank.
  EXPECT_EQ(RowColours(h.Screen(), 6), "0/7 x20, 14/1 x3, 0/7 x57");
  // The equation fills columns 9 to 24, and the highlight reaches one blank further on both sides.
  EXPECT_EQ(RowColours(h.Screen(), 22), "0/7 x7, 15/2 x18, 0/7 x55");
  // The AskAgain footer; the Esc typed ahead is answered before any tick.
  EXPECT_EQ(Cells(h.Screen(), 25, 1, 8), "      │ ");
}

TEST(LineThroughPointsTest, ResultLines) {
  struct Case {
    Rows entries;
    const char* row22;
  };
  // A zero t is written with a plus, while m keeps its own sign column, so "= -2" and "=  3" line
  // up. The last two cases have equal x and expect a message in the equation's row.
  const Case cases[] = {
      {{"1", "5", "3", "5"}, "        y =  0 * x  +  5"},   // slope 0
      {{"1", "1", "2", "2"}, "        y =  1 * x  +  0"},   // t exactly 0
      {{"0", "-3", "1", "0"}, "        y =  3 * x  -  3"},  // negative t
      {{"0", "4", "2", "0"}, "        y = -2 * x  +  4"},   // negative m
      {{"0", "0", "3", "1"}, "        y =  .3333333333333333 * x  +  0"},
      // Binary doubles gave t = -.4999999999999999 and t = 5.329070518200751D-15.
      {{"3", ".1", "6", ".7"}, "        y =  .2 * x  -  .5"},
      {{"11", "-137", "0", "0"}, "        y = -12.45454545454545 * x  +  0"},
      {{"1.5", "2.5", "4.5", "-3.5"}, "        y = -2 * x  +  5.5"},
      {{"2", "1", "2", "5"},
       "         Geradengleichung ist unbestimmt! Die Gerade ist zur y-Achse parallel!"},
      {{"2", "1", "2", "1"},
       "         Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt!"},
  };
  for (const Case& c : cases) {
    // A new console per case keeps rows and keys of the previous case out of this one.
    HeadlessConsole h;
    Calculate(h, c.entries);
    EXPECT_EQ(RowText(h.Screen(), 22), c.row22) << c.entries[0] << " " << c.entries[1];
  }
}

// Two equal points fix no line; equal x with different y keeps the
// message of a line parallel to the y-axis.
TEST(LineThroughPointsTest, EqualPointsGetTheirOwnMessage) {
  // The second set spells the same point in two ways, so equality has to be judged by value and
  // not by the typed text.
  for (const Rows& entries : {Rows{"1", "2", "1", "2"}, Rows{".1", "-2", "1E-1", "-2.0"}}) {
    SCOPED_TRACE(entries[0]);
    HeadlessConsole h;
    Calculate(h, entries);
    EXPECT_EQ(RowText(h.Screen(), 22),
              "         Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt!");
    // Unlike the equation, this message is highlighted without a blank on either side: its 64
    // characters start in column 10.
    EXPECT_EQ(RowColours(h.Screen(), 22), "0/7 x9, 15/2 x64, 0/7 x7");
    EXPECT_EQ(RowText(h.Screen(), 20), " Die Geradengleichung lautet:");
  }
  HeadlessConsole h;
  Calculate(h, {"1", "2", "1", "3"});
  EXPECT_EQ(RowColours(h.Screen(), 22), "0/7 x9, 15/2 x69, 0/7 x2");
}

// The prompt takes 21 columns, so 59 digits fill row 6 up to column 80 and the entry is refused.
// No further entries are queued, because the dialogue must go straight to the error message and
// the closing prompt.
TEST(LineThroughPointsTest, RejectedFirstEntrySkipsTheOtherFields) {
  HeadlessConsole h;
  Calculate(h, {std::string(59, '1')});
  EXPECT_EQ(RowText(h.Screen(), 6), "              x_A =? " + std::string(59, '1'));
  EXPECT_EQ(RowTexts(h.Screen(), 8, 21), Rows(14, ""));
  EXPECT_EQ(RowText(h.Screen(), 22), "          Fehlerhafte Eingabe über mehr als eine Zeile !!!");
  EXPECT_EQ(RowColours(h.Screen(), 22), "0/7 x9, 15/2 x50, 0/7 x21");
}

TEST(LineThroughPointsTest, AgainStartsFromAClearedScreenAndEscReturns) {
  HeadlessConsole h;
  for (const char* entry : {"1", "2", "3", "8"}) h.platform.Type(std::string(entry) + "\r");
  // The j is sent without a carriage return: the single key answers the prompt and starts the
  // second round. Calculate cannot be used here, as it queues Esc after one round.
  h.platform.Type("j");
  for (const char* entry : {"0", "0", "1", "1"}) h.platform.Type(std::string(entry) + "\r");
  h.platform.Press(KeyName::Esc);
  const auto outcome = h.Run(LineThroughPoints);
  EXPECT_FALSE(outcome.script_ran_dry);
  // Row 6 held 1 after the first round, so the 0 shows that the second round wrote to the same
  // place.
  EXPECT_EQ(RowText(h.Screen(), 6), "              x_A =  0");
  EXPECT_EQ(RowText(h.Screen(), 22), "        y =  1 * x  +  0");
}

}  // namespace
