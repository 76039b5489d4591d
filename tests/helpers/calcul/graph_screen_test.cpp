// The graph screen of calcul's `plot`, on a headless console: the pictures
// of a few functions, the legend and colours, the keys, and the way back.
#include "helpers/calcul/graph_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "helpers/calcul/pocket_calculator.h"
#include "support/screen_dump.h"

namespace {

const Key kLeft = KeyName::Left;
const Key kRight = KeyName::Right;
const Key kUp = KeyName::Up;
const Key kDown = KeyName::Down;
const Key kEsc = KeyName::Esc;

// The calculator on a headless console, typed lines and single keys.
struct GraphRun {
  // Line, Key and Run return the run itself, so a test reads as one chain. Line and Key queue
  // their input on the platform before Run starts the calculator. A whole session is laid out in
  // advance this way, with keys meant for the graph and lines meant for the prompt after it, and
  // is read in the order in which it was queued.
  GraphRun& Line(const std::string& text) {
    h.platform.Type(text).Press(KeyName::Enter);
    return *this;
  }
  // Inside the struct the name Key means this method and hides the type, so the parameter has to
  // be written ::Key. A KeyName converts to it, as in Key(KeyName::Tab).
  GraphRun& Key(const ::Key& key) {
    h.platform.Press(key);
    return *this;
  }
  // Call this after the input is queued and before reading the screen. If the input ends without
  // an Esc, the graph is still on the screen as it was last drawn, which is how the picture tests
  // get to see it.
  GraphRun& Run() {
    h.Run(PocketCalculator);
    return *this;
  }
  // Screen rows count from 1, the returned vector from 0, so row 13 is Rows()[12]. With a graph on
  // the screen, row 1 is the legend, rows 2 to 24 are the 23 rows of the plot area and row 25 is
  // the footer. Blanks at the end of a row are not part of its text.
  std::vector<std::string> Rows() { return RowTexts(h.Screen(), 1, 25); }
  std::string Row(int row) { return RowText(h.Screen(), row); }
  // Colours come as run lengths from left to right that add up to the 80 columns. Neighbouring
  // cells of one colour form a single run whatever characters they show, so an axis drawn in the
  // colour of the blanks does not split a run.
  std::string Colours(int row) { return RowColours(h.Screen(), row); }

  // The console belongs to the run and outlives the calculator, so the screen, the beeps and the
  // waits can still be read after Run has returned. A test that needs a fresh calculator, without
  // a last graph, makes a new GraphRun.
  HeadlessConsole h;
};

// The temporary run lives to the end of the whole expression although the chain passes references
// to it, and Rows returns its strings by value, so the result does not depend on the run.
std::vector<std::string> Screen(const std::string& line) {
  return GraphRun().Line(line).Run().Rows();
}

// The diagonal through the origin; the axes cross at the centre, where the
// line passes.
const std::vector<std::string> kIdentity{
    " █ y = x",
    "                                        │                                   ▄▄█▀",
    "                                        │                                ▄▄▀▀",
    "                                        │                            ▄▄█▀▀",
    "                                        │                         ▄▄▀▀",
    "                                        │                     ▄▄█▀▀",
    "                                        ├ 5                ▄▄▀▀",
    "                                        │              ▄▄█▀▀",
    "                                        │           ▄▄▀▀",
    "                                        │       ▄▄█▀▀",
    "                                        │    ▄▄▀▀",
    "                                        │▄▄█▀▀",
    "────────┬───────┬───────┬───────┬─────▄▄█▀──────┬───────┬───────┬───────┬───────",
    "       -8      -6      -4      -2  ▄█▀▀ │       2       4       6       8",
    "                               ▄▄█▀     │",
    "                            ▄█▀▀        │",
    "                        ▄▄█▀            │",
    "                     ▄█▀▀               │",
    "                 ▄▄█▀                   ├ -5",
    "              ▄█▀▀                      │",
    "          ▄▄█▀                          │",
    "       ▄█▀▀                             │",
    "   ▄▄█▀                                 │",
    "▄█▀▀                                    │",
    " Esc: zurück │ ←→↑↓ + - 0 │ y einpassen │ x: -10 .. 10 │ y: -10 .. 10",
};

// The parabola touches the x axis in the last row, where the x labels go
// above the axis; right of the 2 the curve runs flat and keeps its cell.
const std::vector<std::string> kParabola{
    " █ y = x^2",
    "█                                       │                                      █",
    " █                                      │                                     █▀",
    "  █                                     │                                    ▄▀",
    "  ▀█                                    │                                   ▄▀",
    "   ▀█                                   ├ 80                               ▄▀",
    "    ▀█                                  │                                 ▄▀",
    "     ▀█                                 │                                ▄▀",
    "      ▀█                                │                               ▄▀",
    "       ▀█                               │                              ▄▀",
    "         █                              ├ 60                          █▀",
    "          █▄                            │                            █▀",
    "           █▄                           │                          ▄█",
    "            ▀▄                          │                         ▄█",
    "             ▀█                         ├ 40                     █▀",
    "               █▄                       │                      ▄█▀",
    "                ▀█                      │                     ▄▀",
    "                  █▄                    │                   ▄█▀",
    "                   ▀█▄                  │                 ▄█▀",
    "                     ▀█▄                ├ 20            ▄█▀",
    "                       ▀█▄              │             ▄█▀",
    "                         ▀▀▄▄           │           ▄█▀",
    "       -8      -6      -4   ▀▀ -2       │       2▄█▀    4       6       8",
    "────────┴───────┴───────┴──────▀┴▀█▄▄▄▄▄▄▄▄▄▄▄▀▀┴───────┴───────┴───────┴───────",
    " Esc: zurück │ ←→↑↓ + - 0 │ y einpassen │ x: -10 .. 10 │ y: 0 .. 100",
};

// Two branches, each running off the screen near the pole, nothing joining
// them in the columns around x = 0. Where the left branch runs flat below
// the axis, its labels -6 and -4 go above it.
const std::vector<std::string> kHyperbola{
    " █ y = 1/x",
    "                                        │█",
    "                                        │█",
    "                                        │█",
    "                                        ├ 2",
    "                                        │ █",
    "                                        │ █",
    "                                        │  █",
    "                                        │  ▀▄",
    "                                        │   ▀█▄",
    "                                        │     ▀█▄▄▄",
    "               -6      -4               │         ▀▀▀▀▀█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
    "▄▄▄▄▄▄▄▄┬▄──────┴───────┴───────┬───────┼───────┬───────┬───────┬─────▀▀┬▀▀▀▀▀▀▀",
    "       -8 ▀▀▀▀▀▀▀▀▀▀▀▀▀▀█▄▄▄▄▄ -2       │       2       4       6       8",
    "                              ▀▀█▄      │",
    "                                  ▀▄    │",
    "                                   ▀█   │",
    "                                    ▀▄  │",
    "                                     █  │",
    "                                     █  │",
    "                                      █ ├ -2",
    "                                      █ │",
    "                                      █ │",
    "                                      █ │",
    " Esc: zurück │ ←→↑↓ + - 0 │ y einpassen │ x: -10 .. 10 │ y: -3 .. 3",
};

// Nothing left of the y axis, where the root is not defined.
const std::vector<std::string> kRoot{
    " █ y = sqrt(x)",
    "                                        │                                    ▄▄█",
    "                                        ├ 3                               ▄▄▀▀",
    "                                        │                              ▄█▀▀",
    "                                        │                           ▄█▀",
    "                                        │                        ▄█▀",
    "                                        │                     ▄█▀▀",
    "                                        │                   ▄█▀",
    "                                        │                ▄█▀",
    "                                        ├ 2            ▄█▀",
    "                                        │            ▄█▀",
    "                                        │          ▄█▀",
    "                                        │        ▄█▀",
    "                                        │      ▄█▀",
    "                                        │     ▄▀",
    "                                        │    █▀",
    "                                        ├ 1 █",
    "                                        │  █",
    "                                        │ █",
    "                                        │█",
    "                                        ▄▀",
    "                                        █",
    "       -8      -6      -4      -2       █       2       4       6       8",
    "────────┴───────┴───────┴───────┴───────█───────┴───────┴───────┴───────┴───────",
    " Esc: zurück │ ←→↑↓ + - 0 │ y einpassen │ x: -10 .. 10 │ y: 0 .. 3.2",
};

// The diagonal moved right by a quarter: the y axis a quarter from the left.
const std::vector<std::string> kIdentityMovedRight{
    " █ y = x",
    "                    │                                   ▄▄█▀▀",
    "                    │                                ▄▄▀▀",
    "                    │                            ▄▄█▀▀",
    "                    │                         ▄▄▀▀",
    "                    │                     ▄▄█▀▀",
    "                    ├ 5                ▄▄▀▀",
    "                    │              ▄▄█▀▀",
    "                    │           ▄▄▀▀",
    "                    │       ▄▄█▀▀",
    "                    │    ▄▄▀▀",
    "                    │▄▄█▀▀",
    "────┬───────┬─────▄▄█▀──────┬───────┬───────┬───────┬───────┬───────┬───────┬───",
    "   -4      -2  ▄█▀▀ │       2       4       6       8      10      12      14",
    "           ▄▄█▀     │",
    "        ▄█▀▀        │",
    "    ▄▄█▀            │",
    " ▄█▀▀               │",
    "▀                   ├ -5",
    "                    │",
    "                    │",
    "                    │",
    "                    │",
    "                    │",
    " Esc: zurück │ ←→↑↓ + - 0 │ y einpassen │ x: -5 .. 15 │ y: -10 .. 10",
};

TEST(GraphScreen, DrawsTheGraphsOfSingleFunctions) {
  // The window is 20 units wide on 80 columns, so one unit takes 4 columns: x = 0 falls on column
  // 40 counted from 0, and the ticks, 2 units apart, stand 8 columns apart. A row is 20/23 of a
  // unit high, and the half blocks double that resolution.
  EXPECT_EQ(Screen("plot x"), kIdentity);
  // Without a range in the command, x runs from -10 to 10 and y is fitted to the values found
  // there, here 0 to 100. The x axis therefore lies in row 24, the last of the plot area, and
  // leaves no row below it for labels.
  EXPECT_EQ(Screen("plot x^2"), kParabola);
  // The values of 1/x grow without bound towards 0, so y cannot span them all. The window is -3 to
  // 3, and the branches leave it at the top and at the bottom.
  EXPECT_EQ(Screen("plot 1/x"), kHyperbola);
  // The largest value is sqrt(10), about 3.16, and the window ends a little above it at 3.2.
  EXPECT_EQ(Screen("plot sqrt(x)"), kRoot);
  // Blanks around the command and its functions do not count.
  EXPECT_EQ(Screen("  plot   x^2  "), kParabola);
}

// The numbers written in a row, left to right.
std::vector<std::string> NumbersIn(const std::string& row) {
  // The pattern takes an optional minus, then digits and dots. Axis lines, tick marks and curve
  // blocks are multi-byte characters without any such bytes, so they separate the numbers and are
  // not taken for parts of them. The expression is compiled on the first call and kept.
  static const std::regex kNumber("-?[0-9.]+");
  std::vector<std::string> numbers;
  for (auto it = std::sregex_iterator(row.begin(), row.end(), kNumber);
       it != std::sregex_iterator(); ++it) {
    numbers.push_back(it->str());
  }
  return numbers;
}

// Labels are read back as numbers from the rows on both sides of the x axis. Comparing both rows
// also catches a label that is written twice or lands on the wrong side. The y labels are found
// through their tick marks.
TEST(GraphScreen, EveryTickKeepsItsLabelWhereCurvesPassABlankAfterTheTickMark) {
  struct Case {
    const char* line;
    std::vector<std::string> x_labels_below;  // row 14, below the axis
    std::vector<std::string> x_labels_above;  // row 12, where a curve runs flat below
    std::vector<std::string> y_labels;        // top to bottom, each as "├ 4"
  };
  // No 0 in this list, because the y axis stands at that place and carries no label there.
  const std::vector<std::string> x_ticks{"-8", "-6", "-4", "-2", "2", "4", "6", "8"};
  // In the second case the left branch of 1/x fills columns 10 to 29 of row 14, counted from 0.
  // The labels of -6 and -4 belong at columns 16 and 24 and have to move to row 12, while -8 and
  // -2 still have a blank between them and the curve and stay below.
  const Case cases[] = {
      {"plot sin(x); cos(x); x/2", x_ticks, {}, {"├ 4", "├ 2", "├ -2", "├ -4"}},
      {"plot 1/x", {"-8", "-2", "2", "4", "6", "8"}, {"-6", "-4"}, {"├ 2", "├ -2"}},
  };
  for (const Case& c : cases) {
    GraphRun run;
    run.Line(c.line).Run();
    EXPECT_EQ(NumbersIn(run.Row(14)), c.x_labels_below) << c.line;
    EXPECT_EQ(NumbersIn(run.Row(12)), c.x_labels_above) << c.line;
    std::vector<std::string> y_labels;
    // Row 1 with the legend and row 25 with the footer carry no ticks and are left out.
    for (int row = 2; row <= 24; ++row) {
      const std::string text = run.Row(row);
      const std::size_t tick = text.find("├");
      // The tick mark takes three bytes in UTF-8 and the blank after it one, so the label begins
      // at tick + 4 and the search for its end starts there. For "├ -2" followed by a blank the
      // cut gives exactly "├ -2". If the label ends the row, find returns npos and substr takes
      // everything up to the end.
      if (tick != std::string::npos)
        y_labels.push_back(text.substr(tick, text.find(' ', tick + 4) - tick));
    }
    EXPECT_EQ(y_labels, c.y_labels) << c.line;
  }
}

// Two level lines, one on the x labels' row, one on a y tick's row: both
// stay whole. The x labels go above the axis; the 2 has no room beside
// the axis and is left out with its tick mark.
const std::vector<std::string> kLevelLines{
    " █ y = -0.5                             █ y = 2",
    "                                        │",
    "                                        │",
    "                                        ├ 4",
    "                                        │",
    "                                        │",
    "                                        │",
    "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
    "                                        │",
    "                                        │",
    "                                        │",
    "       -8      -6      -4      -2       │       2       4       6       8",
    "────────┴───────┴───────┴───────┴───────┼───────┴───────┴───────┴───────┴───────",
    "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
    "                                        │",
    "                                        │",
    "                                        │",
    "                                        ├ -2",
    "                                        │",
    "                                        │",
    "                                        │",
    "                                        ├ -4",
    "                                        │",
    "                                        │",
    " Esc: zurück │ ←→↑↓ + - 0 │ y einpassen │ x: -10 .. 10 │ y: -5 .. 5",
};

TEST(GraphScreen, LabelsGiveWayToLevelStretchesOfCurves) {
  // Here y spans 10 units on 23 rows, about 0.43 a row. The line at 2 lies 3 units below the top,
  // 6.9 rows down, and so in row 8, where the label 2 would stand. The line at -0.5 lies 12.65
  // rows down, in row 14, directly below the axis, where the x labels would stand.
  EXPECT_EQ(Screen("plot -0.5; 2; x=-10..10; y=-5..5"), kLevelLines);
  // Level right of the y axis only: the 2 goes left of it.
  GraphRun half;
  // The term 0*sqrt(x) adds nothing to the value but takes away the values left of 0, where the
  // root is not defined. The curve is thus level at 2 from the y axis to the right edge, and the
  // cells left of the axis stay free for the label.
  half.Line("plot 2+0*sqrt(x); x=-10..10; y=-5..5").Run();
  EXPECT_EQ(half.Row(8),
            "                                      2 ┤▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄");
  // With no curve in row 14 the x labels stay in their usual place below the axis, unlike in
  // kLevelLines.
  EXPECT_EQ(half.Row(14),
            "       -8      -6      -4      -2       │       2       4       6       8");
}

// In the colour texts 1/7 is the first curve, while axes, labels and blanks share 0/7. The runs
// therefore show where the curve lies but not where the y axis crosses the row.
TEST(GraphScreen, CurvesAxesAndFrameInTheirColours) {
  GraphRun run;
  run.Line("plot x^2").Run();
  EXPECT_EQ(run.Colours(1), "0/7 x1, 1/7 x1, 0/7 x78");  // the legend's block in the curve's colour
  // The two branches take two cells each. The 54 cells between them are 27 blanks, the y axis and
  // 26 blanks, all in one colour and so in one run.
  EXPECT_EQ(run.Colours(13), "0/7 x11, 1/7 x2, 0/7 x54, 1/7 x2, 0/7 x11");
  // The tick mark at x = -2 stands over the curve.
  EXPECT_EQ(run.Colours(24), "0/7 x31, 1/7 x1, 0/7 x1, 1/7 x15, 0/7 x32");
  // The footer's colour fills the whole row, also past the end of its text.
  EXPECT_EQ(run.Colours(25), "15/4 x80");
}

TEST(GraphScreen, UpToThreeFunctionsInTheirOwnColoursWithALegend) {
  GraphRun run;
  // The legend shares out the 80 columns evenly: two functions get 40 each, three get 26 each. A
  // function's block stands in the second cell of its share, at columns 1 and 41 for two functions
  // and at 1, 27 and 53 for three, counted from 0.
  run.Line("plot sin(x); cos(x)").Run();
  EXPECT_EQ(run.Row(1), " █ y = sin(x)                           █ y = cos(x)");
  EXPECT_EQ(run.Colours(1), "0/7 x1, 1/7 x1, 0/7 x38, 4/7 x1, 0/7 x39");
  // Row 13 holds y = 0, so the curves pass through it at their zeros. The sine's zero at -9.42
  // gives column (10 - 9.42) * 4 = 2.3, so column 2. The cosine's zero at -7.85 falls on column 8,
  // where the tick mark of -8 stands over it, and so the first two runs of the sine have no 4/7
  // between them.
  EXPECT_EQ(run.Row(13),
            "──█─────┬─────█▀┬────█──┬──█────┬█─────▄█─────█─┬───█───┬─█▀────┬█─────█┬────█──");
  EXPECT_EQ(run.Colours(13),
            "0/7 x2, 1/7 x1, 0/7 x11, 1/7 x2, 0/7 x5, 4/7 x1, 0/7 x5, 1/7 x1, "
            "0/7 x5, 4/7 x1, 0/7 x5, 1/7 x2, 0/7 x5, 4/7 x1, 0/7 x5, 1/7 x1, 0/7 x5, 4/7 x2, "
            "0/7 x5, 1/7 x1, 0/7 x5, 4/7 x1, 0/7 x5, 1/7 x1, 0/7 x2");
  // Nothing but the two curves decides the y range, and both stay between -1 and 1.
  EXPECT_EQ(run.Row(25).substr(run.Row(25).find("x:")), "x: -10 .. 10 │ y: -1 .. 1");

  GraphRun three;
  three.Line("plot x; 2; x^2/10-5").Run();
  EXPECT_EQ(three.Row(1), " █ y = x                   █ y = 2                   █ y = x^2/10-5");
  EXPECT_EQ(three.Colours(1), "0/7 x1, 1/7 x1, 0/7 x25, 4/7 x1, 0/7 x25, 2/7 x1, 0/7 x26");
  // Row 7 holds y = 5. The third curve, x^2/10-5, reaches 5 at x = -10 and x = 10 and so colours
  // the two outermost cells. The diagonal passes there around column 60, which is x = 5, and the
  // level line at 2 lies in a lower row.
  EXPECT_EQ(three.Colours(7), "2/7 x1, 0/7 x58, 1/7 x4, 0/7 x16, 2/7 x1");
}

TEST(GraphScreen, LongFunctionsAreCutInTheLegend) {
  GraphRun run;
  // Each function is 32 characters long, 30 digits and "+x", too much for its half of the legend
  // after the block and "y = ". The cut text ends in three dots, and the second entry keeps its
  // place.
  run.Line("plot " + std::string(30, '1') + "+x; " + std::string(30, '2') + "+x").Run();
  EXPECT_EQ(run.Row(1),
            " █ y = 1111111111111111111111111111...  █ y = 2222222222222222222222222222...");
}

TEST(GraphScreen, InvalidPlotLinesGetAMessageWithTheColumn) {
  struct Case {
    const char* line;
    const char* answer;  // the row below the line
  };
  // The column is the one on the screen, with the two cells of the prompt "? " counted in. In
  // "plot y" the y is the 6th character and is reported at column 8. Where something is missing at
  // the end, the column is the one just after the line: "plot x^" has 7 characters and gives 7 + 2
  // + 1 = 10.
  const Case cases[] = {
      {"plot x^", "  Ausdruck unvollständig (Spalte 10)"},
      {"plot y", "  Unbekannter Name 'y' (Spalte 8)"},
      {"plot 2 x", "  'x' hier nicht erlaubt: fehlt ein Rechenzeichen? (Spalte 10)"},
      {"plot x; sin x", "  Nach 'sin' fehlt die Klammer, z.B. sin(1) (Spalte 11)"},
      {"plot x(x+1)", "  Klammer '(' hier nicht erlaubt: fehlt ein Rechenzeichen? (Spalte 9)"},
      {"plot x;", "  Hier fehlt eine Funktion, z.B. plot x^2; 2*x+1 (Spalte 10)"},
      {"plot ; x", "  Hier fehlt eine Funktion, z.B. plot x^2; 2*x+1 (Spalte 8)"},
      {"plot x; 1; 2; 3", "  Höchstens drei Funktionen, getrennt durch ';' (Spalte 17)"},
      {"plot", "  Noch kein Graph: zuerst z.B. plot x^2 (Spalte 7)"},
      // Outside `plot`, x is no name of the calculator, and plotx no command.
      {"x", "  Unbekannter Name 'x' (Spalte 3)"},
      {"plotx", "  Unbekannter Name 'plotx' (Spalte 3)"},
      {"2;3", "  Unerlaubtes Zeichen ';' (Spalte 4)"},
      // Ranges.
      {"plot x; x=3..1", "  Bereich: erst der kleinere Wert, z.B. x=-3..3 (Spalte 13)"},
      {"plot x; x=1", "  Bereich so schreiben: x=-3..3 oder y=-1..1 (Spalte 14)"},
      {"plot x; y=..1", "  Bereich so schreiben: x=-3..3 oder y=-1..1 (Spalte 13)"},
      {"plot x; y=-1..q", "  Unbekannter Name 'q' (Spalte 17)"},
      {"plot x; x = 0 .. 2; x=1..2", "  x-Bereich doppelt (Spalte 23)"},
      {"plot x=0..1", "  Noch kein Graph: zuerst z.B. plot x^2 (Spalte 14)"},
  };
  for (const Case& c : cases) {
    // A new calculator for each line matters for "plot" and "plot x=0..1": they are refused
    // because no graph has been shown before in that run.
    GraphRun run;
    run.Line(c.line).Run();
    EXPECT_EQ(run.Row(3), std::string("? ") + c.line) << c.line;
    EXPECT_EQ(run.Row(4), c.answer) << c.line;
    // The prompt is back directly under the message, so the refused line has opened no graph
    // screen.
    EXPECT_EQ(run.Row(5), "?") << c.line;
  }
}

TEST(GraphScreen, KeysMoveAndZoomTheWindow) {
  struct Case {
    std::vector<::Key> keys;
    const char* ranges;  // the end of the footer
  };
  // An arrow moves the window by a quarter of its size, here 20/4 = 5, so two to the left give -20
  // to 0. Plus halves and minus doubles both ranges around the centre: three plus signs turn 10
  // into 10/8 = 1.25. After a move right the centre is 5, and plus leaves 5 on either side of it,
  // 0 to 10.
  const Case cases[] = {
      {{}, "x: -10 .. 10 │ y: -10 .. 10"},
      {{kRight}, "x: -5 .. 15 │ y: -10 .. 10"},
      {{kLeft, kLeft}, "x: -20 .. 0 │ y: -10 .. 10"},
      {{kUp}, "x: -10 .. 10 │ y: -5 .. 15"},
      {{kDown}, "x: -10 .. 10 │ y: -15 .. 5"},
      {{Key::Character('+')}, "x: -5 .. 5 │ y: -5 .. 5"},
      {{Key::Character('+'), Key::Character('+'), Key::Character('+')},
       "x: -1.25 .. 1.25 │ y: -1.25 .. 1.25"},
      {{Key::Character('-')}, "x: -20 .. 20 │ y: -20 .. 20"},
      {{kRight, Key::Character('+')}, "x: 0 .. 10 │ y: -5 .. 5"},  // around the centre
      {{kRight, kUp, Key::Character('-'), Key::Character('0')}, "x: -10 .. 10 │ y: -10 .. 10"},
      {{Key::Character('a'), KeyName::Enter, Key::Character('1')},
       "x: -10 .. 10 │ y: -10 .. 10"},  // other keys do nothing
  };
  for (const Case& c : cases) {
    GraphRun run;
    run.Line("plot x");
    // The keys are queued behind the Enter of the plot line, so it is the graph screen that reads
    // them, not the prompt.
    for (const ::Key& key : c.keys) run.Key(key);
    run.Run();
    const std::string footer = run.Row(25);
    EXPECT_EQ(footer.substr(footer.find("x:")), c.ranges) << c.ranges;
    // The check covers the keys without a meaning too: they are passed over without a sound.
    EXPECT_EQ(run.h.platform.Beeps(), 0) << c.ranges;
  }

  // Moved right by a quarter, the y axis stands a quarter from the left.
  GraphRun moved;
  moved.Line("plot x").Key(kRight).Run();
  EXPECT_EQ(moved.Rows(), kIdentityMovedRight);

  // Zoomed out beyond the doubles' range the window stays, with a beep.
  GraphRun far;
  // With values of about 1e301 at the edges, some two dozen doublings are enough to pass the
  // largest double, about 1.8e308. The 40 presses below go well beyond that.
  far.Line("plot 1e300*x");
  for (int i = 0; i < 40; ++i) far.Key(Key::Character('-'));
  far.Run();
  EXPECT_GT(far.h.platform.Beeps(), 0);
  // A bound that had overflowed would be written as an infinity in the footer.
  EXPECT_EQ(far.Row(25).find("INF"), std::string::npos);
}

// The rows of the plot area that a curve passes through.
int RowsWithCurves(GraphRun& run) {
  int rows = 0;
  // The legend in row 1 has to stay out of the count, because its colour block is the same
  // character as a full cell of a curve.
  for (int row = 2; row <= 24; ++row) {
    const std::string text = run.Row(row);
    // A curve cell is a full block or one of the two half blocks. A row counts once, however many
    // pieces of curves it holds.
    if (text.find("█") != std::string::npos || text.find("▀") != std::string::npos ||
        text.find("▄") != std::string::npos) {
      ++rows;
    }
  }
  return rows;
}

TEST(GraphScreen, RangesInTheCommandAndAKeyThatFitsY) {
  struct Case {
    const char* line;
    std::vector<::Key> keys;
    const char* ranges;  // the end of the footer
  };
  // Bounds are expressions of the calculator, so pi and ans may stand in them, and a range may
  // come before the function. In the last case a move is a quarter of 6, so two of them lead to 0
  // to 6, where y fits x^2 up to 36.
  const Case cases[] = {
      // y fitted to the curve over the x range given.
      {"plot x^2; x=-3..3", {}, "x: -3 .. 3 │ y: 0 .. 9"},
      {"plot sin(x); x = -pi .. pi ; y=-2..2", {}, "x: -3.141593 .. 3.141593 │ y: -2 .. 2"},
      {"plot y=-2*ans..ans; x", {}, "x: -10 .. 10 │ y: -5 .. 2.5"},
      {"plot x^3-3*x; x=-3..3; y=-1000..1000", {Key::Character('y')}, "x: -3 .. 3 │ y: -18 .. 18"},
      // 0 goes back to the window of the command, moved or fitted.
      {"plot x^3-3*x; x=-3..3; y=-1000..1000",
       {Key::Character('y'), kRight, Key::Character('0')},
       "x: -3 .. 3 │ y: -1000 .. 1000"},
      {"plot x^2; x=-3..3", {kRight, kRight, Key::Character('y')}, "x: 0 .. 6 │ y: 0 .. 36"},
  };
  for (const Case& c : cases) {
    GraphRun run;
    // The line typed first sets ans to 2.5, from which -2*ans..ans becomes -5 to 2.5.
    run.Line("2.5").Line(c.line);
    for (const ::Key& key : c.keys) run.Key(key);
    run.Run();
    const std::string footer = run.Row(25);
    // This has to come before the substr below, which throws std::out_of_range when the footer has
    // no range and find returned npos.
    ASSERT_NE(footer.find("x:"), std::string::npos) << c.line << "\n" << run.Row(4);
    EXPECT_EQ(footer.substr(footer.find("x:")), c.ranges) << c.line;
    EXPECT_NE(footer.find("y einpassen"), std::string::npos) << c.line;
  }

  // Over -3 to 3 at y ±1000 the turning points lie flat on the axis; fitted,
  // the curve runs from the bottom of the area to its top.
  GraphRun flat;
  flat.Line("plot x^3-3*x; x=-3..3; y=-1000..1000").Run();
  // A row is 2000/23, about 87 units high here, while the curve stays within -18 to 18 and so
  // close to the axis.
  EXPECT_LE(RowsWithCurves(flat), 3);
  GraphRun fitted;
  fitted.Line("plot x^3-3*x; x=-3..3; y=-1000..1000").Key(Key::Character('y')).Run();
  // 23 is the number of rows in the plot area, so the curve has to pass through all of them.
  EXPECT_EQ(RowsWithCurves(fitted), 23);

  // Ranges alone show the last graph there.
  GraphRun again;
  // The Esc leads back to the prompt, so the second line is read there and not by the graph. The
  // new x range comes with a newly fitted y: over 0 to 2 the curve reaches 4 and no longer 100.
  again.Line("plot x^2").Key(kEsc).Line("plot x=0..2").Run();
  EXPECT_EQ(again.Row(1), " █ y = x^2");
  EXPECT_EQ(again.Row(25).substr(again.Row(25).find("x:")), "x: 0 .. 2 │ y: 0 .. 4");
}

TEST(GraphScreen, EscBringsBackTheTranscriptWithThePlotLineInTheHistory) {
  GraphRun before;
  before.Line("1+1").Run();
  GraphRun run;
  run.Line("1+1").Line("plot x^2").Key(kEsc).Run();
  // The run without a plot supplies the expected transcript, and the rows that differ afterwards
  // are written over it. The indexes are screen rows less one, since the vector counts from 0.
  std::vector<std::string> expected = before.Rows();
  expected[4 - 1] = "  2";
  expected[5 - 1] = "? plot x^2";
  expected[6 - 1] = "?";
  EXPECT_EQ(run.Rows(), expected);
  for (int row : {1, 2, 3, 4, 25}) EXPECT_EQ(run.Colours(row), before.Colours(row)) << row;
  // The ten coloured cells are the prompt "? " and the eight characters of "plot x^2".
  EXPECT_EQ(run.Colours(5), "14/1 x10, 0/7 x70");
  // The console goes on in the row of the new prompt, so the next line does not overwrite the
  // transcript.
  EXPECT_EQ(run.h.Screen().RawRow(), 6);

  GraphRun recalled;
  // After the Esc the Up key goes to the prompt and recalls the line instead of moving the window.
  // The prompt is in row 4, directly below the plot line in row 3, as a graph leaves no answer row
  // behind.
  recalled.Line("plot x^2").Key(kEsc).Key(kUp).Run();
  EXPECT_EQ(recalled.Row(4), "? plot x^2");
}

TEST(GraphScreen, PlotAloneShowsTheLastGraphAsItWasLeft) {
  GraphRun run;
  run.Line("plot x^2").Key(kRight).Key(kEsc).Line("2+2").Line("plot").Run();
  EXPECT_EQ(run.Row(1), " █ y = x^2");
  const std::string footer = run.Row(25);
  // The y range stays as it was left. Fitted anew over -5 to 15 it would have to reach 225.
  EXPECT_EQ(footer.substr(footer.find("x:")), "x: -5 .. 15 │ y: 0 .. 100");

  // A new graph replaces it, in the default window.
  GraphRun replaced;
  // The move belongs to the first graph, and neither it nor the first function may show up in the
  // second.
  replaced.Line("plot x^2").Key(kRight).Key(kEsc).Line("plot x").Key(kEsc).Line("plot").Run();
  EXPECT_EQ(replaced.Rows(), kIdentity);
}

}  // namespace

// The graph's wait reads Tab (it opens the table of values); the table's does not.
TEST(GraphScreen, ItsWaitReadsTabTheTablesDoesNot) {
  GraphRun run;
  run.Line("plot x^2").Key(KeyName::Tab).Key(kEsc).Key(kEsc).Run();
  const std::vector<bool>& waits = run.h.platform.TabReadAtWaits();
  // Without four entries the iterator end() - 4 would lie before the beginning, which is
  // undefined, so the test stops here. Waits for the typed line come first in the list, and
  // therefore the comparison takes the last four.
  ASSERT_GE(waits.size(), 4U);
  // The graph's Tab, the table's Esc, the graph's Esc, the prompt again.
  EXPECT_EQ(std::vector<bool>(waits.end() - 4, waits.end()),
            (std::vector<bool>{true, false, true, true}));
}
