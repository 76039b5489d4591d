// The trace and the point searches on the graph screen, on a headless
// console: the footer, the marks on the graph, the keys, the table.
#include "helpers/calcul/graph_examination.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "helpers/calcul/pocket_calculator.h"
#include "support/screen_dump.h"

namespace {

struct Shown {
  std::vector<std::string> rows;
  std::vector<std::string> colours;
};

Shown Examine(const std::string& line, const std::vector<Key>& keys) {
  HeadlessConsole h;
  h.platform.Type(line).Press(KeyName::Enter);
  for (const Key& key : keys) h.platform.Press(key);
  h.Run(PocketCalculator);
  Shown shown{RowTexts(h.Screen(), 1, 25), {}};
  for (int row = 1; row <= 25; ++row) shown.colours.push_back(RowColours(h.Screen(), row));
  return shown;
}

const Key kTrace = Key::Character('t');
const Key kZeros = Key::Character('n');

std::string Footer(const std::string& line, const std::vector<Key>& keys) {
  return Examine(line, keys).rows[24];
}

TEST(GraphExamination, TraceFollowsTheCurveColumnByColumn) {
  // The cursor starts in the window's middle column, at its shortest x (0), on the
  // x axis row where the parabola passes, white on black.
  const Shown start = Examine("plot x^2", {kTrace});
  EXPECT_EQ(start.rows[24], " Spur y1 = x^2 │ x = 0 │ y = 0 │ ←→ ↑↓ │ t Esc: Ende");
  EXPECT_EQ(start.rows[23],
            "────────┴───────┴───────┴──────▀┴▀█▄▄▄▄▄┼▄▄▄▄▄▀▀┴───────┴───────┴───────┴───────");
  EXPECT_EQ(start.colours[23], "0/7 x31, 1/7 x1, 0/7 x1, 1/7 x7, 15/0 x1, 1/7 x7, 0/7 x32");
  EXPECT_EQ(start.colours[24], "15/4 x80");
  // → one column on, ↑ to the curve before (the only one).
  const Shown moved = Examine("plot x^2", {kTrace, KeyName::Right, KeyName::Up});
  EXPECT_EQ(moved.rows[24], " Spur y1 = x^2 │ x = .4 │ y = .16 │ ←→ ↑↓ │ t Esc: Ende");
  EXPECT_EQ(moved.colours[23], "0/7 x31, 1/7 x1, 0/7 x1, 1/7 x8, 15/0 x1, 1/7 x6, 0/7 x32");
  // Shift: ten columns; ↑ ↓ go round the curves.
  EXPECT_EQ(Footer("plot x^2", {kTrace, Key(KeyName::Left, Key::kShift)}),
            " Spur y1 = x^2 │ x = -2.4 │ y = 5.76 │ ←→ ↑↓ │ t Esc: Ende");
  EXPECT_EQ(Footer("plot x; 2*x; sqrt(x)", {kTrace, KeyName::Up, KeyName::Left}),
            " Spur y3 = sqrt(x) │ x = -.1 │ y = nicht definiert │ ←→ ↑↓ │ t Esc: Ende");
  EXPECT_EQ(Footer("plot x; 2*x", {kTrace, KeyName::Down}),
            " Spur y2 = 2*x │ x = 0 │ y = 0 │ ←→ ↑↓ │ t Esc: Ende");
}

TEST(GraphExamination, TheWindowMovesAlongAtItsEdgeAndTheTraceEnds) {
  std::vector<Key> keys{kTrace};
  for (int i = 0; i < 3; ++i) keys.push_back(Key(KeyName::Right, Key::kShift));
  for (int i = 0; i < 9; ++i) keys.push_back(KeyName::Right);
  // Column 80 is the last: one more moves the window by a quarter.
  const Shown edge = Examine("plot x", keys);
  EXPECT_EQ(edge.rows[24], " Spur y1 = x │ x = 10 │ y = 10 │ ←→ ↑↓ │ t Esc: Ende");
  keys.push_back(KeyName::Right);
  EXPECT_EQ(Footer("plot x", keys), " Spur y1 = x │ x = 10 │ y = 10 │ ←→ ↑↓ │ t Esc: Ende");
  keys.push_back(kTrace);
  EXPECT_EQ(Footer("plot x", keys).substr(Footer("plot x", keys).find("x:")),
            "x: -5 .. 15 │ y: -10 .. 10");
  // Esc ends the trace, a second Esc the graph.
  const std::string graph_footer = Footer("plot x", {});
  EXPECT_EQ(Footer("plot x", {kTrace, KeyName::Esc}), graph_footer);
  EXPECT_EQ(Examine("plot x", {kTrace, KeyName::Esc, KeyName::Esc}).rows[2], "? plot x");
  // A key of the graph ends the trace and does its own work.
  EXPECT_EQ(Footer("plot x", {kTrace, Key::Character('+')}),
            Footer("plot x", {Key::Character('+')}));
}

TEST(GraphExamination, ZerosAreMarkedAndListed) {
  const Shown zeros = Examine("plot x^2-2", {kZeros});
  EXPECT_EQ(zeros.rows[24], " Nullstellen: 1 von 2 │ (-1.4142135623731 | 0) y1 │ ←→ │ Esc: Ende");
  // ♦ at -1.414 and 1.414, the one in the footer white on black.
  EXPECT_EQ(zeros.rows[22],
            "────────┬───────┬───────┬─────▀▀┬▄♦─────┼────♦▄▄┬▀──────┬───────┬───────┬───────");
  EXPECT_EQ(zeros.colours[22],
            "0/7 x30, 1/7 x2, 0/7 x1, 1/7 x1, 15/0 x1, 0/7 x11, 1/7 x2, 0/7 x1, 1/7 x1, 0/7 x30");
  const Shown second = Examine("plot x^2-2", {kZeros, KeyName::Right});
  EXPECT_EQ(second.rows[24], " Nullstellen: 2 von 2 │ (1.4142135623731 | 0) y1 │ ←→ │ Esc: Ende");
  EXPECT_EQ(second.colours[22],
            "0/7 x30, 1/7 x2, 0/7 x1, 1/7 x1, 0/7 x11, 15/0 x1, 1/7 x2, 0/7 x1, 1/7 x1, 0/7 x30");
  EXPECT_EQ(Footer("plot x^2-2", {kZeros, KeyName::Right, KeyName::Right}), zeros.rows[24]);
  // The same key again, or Esc, takes the marks away.
  const std::string graph_footer = Footer("plot x^2-2", {});
  EXPECT_EQ(Footer("plot x^2-2", {kZeros, kZeros}), graph_footer);
  EXPECT_EQ(Examine("plot x^2-2", {kZeros, KeyName::Esc}).rows, Examine("plot x^2-2", {}).rows);
}

TEST(GraphExamination, EachSearchNamesItsPoints) {
  struct Case {
    const char* line;
    Key key;
    const char* footer;
  };
  const Case cases[] = {
      {"plot x^3-3*x", Key::Character('h'),
       " Hoch- und Tiefpunkte: 1 von 2 │ Hochpunkt (-1 | 2) y1 │ ←→ │ Esc: Ende"},
      {"plot x^3-3*x", Key::Character('w'), " Wendepunkte: 1 von 1 │ (0 | 0) y1 │ ←→ │ Esc: Ende"},
      {"plot x^2; x+2", Key::Character('s'),
       " Schnittpunkte: 1 von 2 │ (-1 | 1) y1 y2 │ ←→ │ Esc: Ende"},
      {"plot x^2", Key::Character('s'), " Schnittpunkte: dafür braucht es zwei Kurven │ Esc: Ende"},
      {"plot 1/x", kZeros, " Nullstellen: keine im Bild │ Esc: Ende"},
      {"plot sin(1/x)", kZeros,
       " Nullstellen: zu viele, um sie zu trennen; + vergrößert │ Esc: Ende"},
      {"plot 0", kZeros, " Nullstellen: auf einer ganzen Strecke │ Esc: Ende"},
  };
  for (const Case& c : cases) EXPECT_EQ(Footer(c.line, {c.key}), c.footer) << c.line;
}

TEST(GraphExamination, TabShowsTheTableOfWhatIsDrawn) {
  const Shown table = Examine("plot x^2; x", {Key(KeyName::Tab)});
  EXPECT_EQ(table.rows[0], "  x                       │ y1 = x^2                │ y2 = x");
  EXPECT_EQ(table.rows[2], " -10                      │  100                    │ -10");
  EXPECT_EQ(table.rows[24],
            " Esc: zurück │ ↑↓ Bild↑ Bild↓ Pos1 Ende: blättern │ Zeilen 1-21 von 21");
  // Esc goes back to the graph as it was, the trace too.
  EXPECT_EQ(Examine("plot x^2; x", {kTrace, Key(KeyName::Tab), KeyName::Esc}).rows,
            Examine("plot x^2; x", {kTrace}).rows);
}

// The footer after `keys` on the graph of `line` in a window of `size`,
// resized to `then` before the keys when given.
std::string FooterAt(TerminalSize size, const std::string& line, const std::vector<Key>& keys,
                     std::optional<TerminalSize> then = std::nullopt) {
  HeadlessConsole h;
  h.platform.SetSize(size);
  h.platform.Type(line).Press(KeyName::Enter);
  for (const Key& key : keys) h.platform.Press(key);
  if (then) h.platform.Resize(*then);
  h.Run(PocketCalculator);
  return RowText(h.Screen(), h.Screen().Rows());
}

TEST(GraphExamination, WorksInAWindowOfAnySize) {
  // 160 columns: the column right of the middle, .125 to .25, traces .2.
  EXPECT_EQ(FooterAt({50, 160}, "plot x^2-2", {kTrace, KeyName::Right}),
            " Spur y1 = x^2-2 │ x = .2 │ y = -1.96 │ ←→ ↑↓ │ t Esc: Ende");
  EXPECT_EQ(FooterAt({50, 160}, "plot x^2-2", {kZeros, KeyName::Right}),
            " Nullstellen: 2 von 2 │ (1.4142135623731 | 0) y1 │ ←→ │ Esc: Ende");
  // A resize keeps the search and draws it anew.
  EXPECT_EQ(FooterAt({25, 80}, "plot x^2-2", {kZeros}, TerminalSize{40, 120}),
            " Nullstellen: 1 von 2 │ (-1.4142135623731 | 0) y1 │ ←→ │ Esc: Ende");
}

TEST(GraphExamination, TheTraceShowsEachColumnsShortestX) {
  // Each column traces the shortest decimal that falls into it: no "D"
  // form and no digits of the column's width left over (.0833333333333339).
  for (const int columns : {80, 120, 160}) {
    std::vector<Key> keys{kTrace};
    for (int step = 0; step < 12; ++step) {
      const std::string footer = FooterAt({25, columns}, "plot x^2-2", keys);
      const std::size_t at = footer.find("x = ");
      ASSERT_NE(at, std::string::npos) << footer;
      const std::string x = footer.substr(at + 4, footer.find(' ', at + 4) - at - 4);
      EXPECT_EQ(x.find('D'), std::string::npos) << columns << ": " << footer;
      EXPECT_LE(x.size(), 4u) << columns << ": " << footer;
      keys.push_back(KeyName::Right);
    }
  }
  EXPECT_EQ(FooterAt({25, 120}, "plot x^2-2", {kTrace}),
            " Spur y1 = x^2-2 │ x = 0 │ y = -2 │ ←→ ↑↓ │ t Esc: Ende");
}

TEST(GraphExamination, SearchesShowOnlyRightDigits) {
  // Each footer as a pupil reads it: every digit shown is right (the turns
  // of sin(x) to 11 digits while the curve is known in double only).
  const Key h = Key::Character('h');
  const Key w = Key::Character('w');
  const struct {
    const char* line;
    std::vector<Key> keys;
    const char* footer;
  } cases[] = {
      {"plot sin(x); x=-pi..pi",
       {h},
       " Hoch-/Tiefpunkte: 1/2 │ Tiefpunkt (-1.5707963267949 | -1) y1 │ ←→ │ Esc"},
      {"plot sin(x); x=-pi..pi",
       {h, KeyName::Right},
       " Hoch-/Tiefpunkte: 2/2 │ Hochpunkt (1.5707963267949 | 1) y1 │ ←→ │ Esc"},
      // A corner is a low point.
      {"plot abs(x^2-4)",
       {h},
       " Hoch- und Tiefpunkte: 1 von 3 │ Tiefpunkt (-2 | 0) y1 │ ←→ │ Esc: Ende"},
      {"plot abs(x^2-4)",
       {h, KeyName::Right, KeyName::Right},
       " Hoch- und Tiefpunkte: 3 von 3 │ Tiefpunkt (2 | 0) y1 │ ←→ │ Esc: Ende"},
      // x*ln(x) has no value at 0, so no zero there.
      {"plot x*ln(x)", {kZeros}, " Nullstellen: 1 von 1 │ (1 | 0) y1 │ ←→ │ Esc: Ende"},
      // Jumps are no inflection points.
      {"plot int(x)", {w}, " Wendepunkte: keine im Bild │ Esc: Ende"},
      {"plot abs(x^2-4)", {w}, " Wendepunkte: keine im Bild │ Esc: Ende"},
      {"plot tan(x°); x=-200..200", {w}, " Wendepunkte: 1 von 3 │ (-180 | 0) y1 │ ←→ │ Esc: Ende"},
  };
  for (const auto& c : cases) EXPECT_EQ(FooterAt({25, 80}, c.line, c.keys), c.footer) << c.line;
}

TEST(GraphExamination, APointsFooterShowsItsNumbersWhole) {
  // The high point of sin(x)/x at 14.07 is .0709: in fixed form, and at 80
  // columns whole, with the digits that are right.
  const std::string footer =
      FooterAt({25, 80}, "plot sin(x)/x; x=0..20",
               {Key::Character('h'), KeyName::Right, KeyName::Right, KeyName::Right});
  EXPECT_EQ(footer, " 4/5 │ Hochpunkt (14.0661939128315 | .0709134594504622) y1 │ Esc");
}

TEST(GraphExamination, EveryFooterFitsEightyColumnsWholeAndIsFullFromAHundred) {
  // At 80 columns the longer ones take the short name, "1/13" and Esc
  // alone; from 100 columns every footer has its full text.
  const std::string line = "plot sin(x); cos(x); x/2";
  struct Case {
    std::vector<Key> keys;
    const char* at_80;
    const char* at_100;
  };
  const Case cases[] = {
      {{},
       " Esc: zurück │ ←→↑↓ + - 0 │ y einpassen │ x: -10 .. 10 │ y: -5 .. 5",
       " Esc: zurück │ ←→↑↓ schieben │ +/- Zoom │ 0 Anfang │ y einpassen │ x: -10 .. 10 │ y: -5 .. "
       "5"},
      {{Key::Character('h')},
       " Hoch-/Tiefpunkte: 1/13 │ Tiefpunkt (-9.42477796076938 | -1) y2 │ ←→ │ Esc",
       " Hoch- und Tiefpunkte: 1 von 13 │ Tiefpunkt (-9.42477796076938 | -1) y2 │ ←→ │ Esc: Ende"},
      {{Key::Character('s')},
       " Schnittpunkte: 1/10 │ (-8.63937979737193 | -.707106781186548) y1 y2 │ ←→ │ Esc",
       " Schnittpunkte: 1 von 10 │ (-8.63937979737193 | -.707106781186548) y1 y2 │ ←→ │ Esc: Ende"},
      {{kZeros},
       " Nullstellen: 1 von 14 │ (-9.42477796076938 | 0) y1 │ ←→ │ Esc: Ende",
       " Nullstellen: 1 von 14 │ (-9.42477796076938 | 0) y1 │ ←→ │ Esc: Ende"},
      {{Key::Character('w')},
       " Wendepunkte: 1 von 13 │ (-9.42477796076938 | 0) y1 │ ←→ │ Esc: Ende",
       " Wendepunkte: 1 von 13 │ (-9.42477796076938 | 0) y1 │ ←→ │ Esc: Ende"},
      {{kTrace},
       " Spur y1 = sin(x) │ x = 0 │ y = 0 │ ←→ ↑↓ │ t Esc: Ende",
       " Spur y1 = sin(x) │ x = 0 │ y = 0 │ ←→ ↑↓ │ t Esc: Ende"},
      {{KeyName::Tab},
       " Esc: zurück │ ↑↓ Bild↑ Bild↓ Pos1 Ende: blättern │ Zeilen 1-21 von 21",
       " Esc: zurück │ ↑↓ Bild↑ Bild↓ Pos1 Ende: blättern │ Zeilen 1-21 von 21"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FooterAt({25, 80}, line, c.keys), c.at_80) << c.at_100;
    EXPECT_EQ(FooterAt({25, 100}, line, c.keys), c.at_100) << c.at_100;
  }

  // Numbers of 15 digits with three-digit exponents: the trace leaves out
  // the function and the arrows, the graph's footer its hints but Esc.
  const std::string tiny = "plot -1/x+x; x=-pi*1e-100..e*1e-100";
  EXPECT_EQ(FooterAt({25, 80}, tiny, {kTrace}),
            " Spur y1 = -1/x+x │ x = -2D-101 │ y = 5D+100 │ ←→ ↑↓ │ t Esc: Ende");
  EXPECT_EQ(FooterAt({25, 80}, tiny, {}),
            " Esc: zurück │ x: -3.141593D-100 .. 2.718282D-100 │ y: -1D+101 .. 1D+101");
}

}  // namespace
