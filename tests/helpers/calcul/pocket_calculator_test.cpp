#include "helpers/calcul/pocket_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "menu/menu_table.h"
#include "support/screen_dump.h"

namespace {

const Key kUp = KeyName::Up;
const Key kDown = KeyName::Down;
const Key kEnter = KeyName::Enter;
const Key kEsc = KeyName::Esc;

// The calculator on a headless console; keys are typed lines or single keys.
struct CalculatorRun {
  CalculatorRun& Line(const std::string& text) {
    h.platform.Type(text).Press(kEnter);
    return *this;
  }
  CalculatorRun& Press(Key key) {
    h.platform.Press(key);
    return *this;
  }
  HeadlessConsole::Outcome Run() { return h.Run(PocketCalculator); }
  std::string Row(int row) { return RowText(h.Screen(), row); }

  HeadlessConsole h;
};

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The row below a typed line: the result, or the message with its column.
std::string Answer(const std::string& line) {
  CalculatorRun run;
  run.Line(line).Run();
  EXPECT_EQ(run.Row(3), Trimmed("? " + line));
  return run.Row(4);
}

TEST(PocketCalculator, ResultsInTheNumberFormat) {
  struct Case {
    const char* line;
    const char* result;  // behind the sign position in column 2
  };
  const Case cases[] = {
      {"1+2*3", " 7"},
      {"(1+2)*3", " 9"},
      {"2-3-4", "-5"},
      {"8/2/2", " 2"},
      {"-2^2", "-4"},
      {"2^3^2", " 512"},
      {"2^-1", " .5"},
      {"2*-3", "-6"},
      {"-(2+3)", "-5"},
      {" 1 + 2 ", " 3"},
      {"3/4", " .75"},
      {"1/3", " .3333333333333333"},
      {"1/0", " 1.#INF"},
      {"-1/0", "-1.#INF"},
      {"0/0", "-1.#IND"},
      {"10^400", " 1.#INF"},
      {"1E400", " 1.#INF"},
      {"1D3", " 1000"},
      {"1d-3", " .001"},
      {"2.5E+2", " 250"},
      {"1e20", " 1D+20"},
      {".5", " .5"},
      {"5.", " 5"},
      {"pi", " 3.141592653589793"},
      {"e", " 2.718281828459045"},
      {"sin(pi/6)", " .4999999999999999"},
      {"cos(0)", " 1"},
      {"tan(pi/4)", " .9999999999999999"},
      {"2*arcsin(1)", " 3.141592653589793"},
      {"arccos(-1)", " 3.141592653589793"},
      {"4*arctan(1)", " 3.141592653589793"},
      {"sqrt(2)", " 1.414213562373095"},
      {"sqrt(-1)", "-1.#IND"},
      {"ln(e)", " 1"},
      {"ln(0)", "-1.#INF"},
      {"log(1000)", " 3"},
      {"exp(2)", " 7.38905609893065"},
      {"abs(-3.5)", " 3.5"},
      {"int(2.5)", " 2"},
      {"int(-2.5)", "-3"},
      {"sqrt(sin(pi/2)+3)", " 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(Answer(c.line), std::string(" ") + c.result) << c.line;

  CalculatorRun run;
  run.Line("3/4").Run();
  EXPECT_EQ(RowColours(run.h.Screen(), 3), "14/1 x5, 0/7 x75");
  EXPECT_EQ(RowColours(run.h.Screen(), 4), "0/7 x1, 15/2 x5, 0/7 x74");
}

TEST(PocketCalculator, InvalidExpressionsNameWhatAndWhere) {
  struct Case {
    const char* line;
    const char* message;
    int column;  // the line starts in column 3
  };
  const Case cases[] = {
      {"1,5", "Komma: Dezimalzahlen mit Punkt schreiben, z.B. 2.5", 4},
      {"(1+2", "Schließende Klammer ')' fehlt", 7},
      {"2**3", "Rechenzeichen '*' hier nicht erlaubt", 5},
      {"1<2", "Unerlaubtes Zeichen '<'", 4},
      {"1?2:3", "Unerlaubtes Zeichen '?'", 4},
      {"\"2\"", "Unerlaubtes Zeichen '\"'", 3},
      {"&H1F", "Unerlaubtes Zeichen '&'", 3},
      {"2ä", "Unerlaubtes Zeichen 'ä'", 4},
      {"sinx", "Unbekannter Name 'sinx'", 3},
      {"2*wurzel(4)", "Unbekannter Name 'wurzel'", 5},
      {"PI", "Unbekannter Name 'PI'", 3},
      {"1.2.3", "Zahl mit zwei Punkten", 6},
      {"12E", "Nach E oder D fehlt der Exponent, z.B. 1E3 oder 1D-3", 5},
      {"1 000", "'000' hier nicht erlaubt: fehlt ein Rechenzeichen?", 5},
      {".", "Punkt ohne Ziffern", 3},
      {"sin 1", "Nach 'sin' fehlt die Klammer, z.B. sin(1)", 3},
      {"sin (1)", "Kein Leerzeichen zwischen 'sin' und '('", 3},
      {"sin()", "In der Klammer von 'sin' fehlt die Zahl", 7},
      {"1+", "Ausdruck unvollständig", 5},
      {"-", "Ausdruck unvollständig", 4},
      {"--2", "Rechenzeichen '-' hier nicht erlaubt", 4},
      {"+5", "Rechenzeichen '+' hier nicht erlaubt", 3},
      {"2pi", "'pi' hier nicht erlaubt: fehlt ein Rechenzeichen?", 4},
      {"2(3)", "Klammer '(' hier nicht erlaubt: fehlt ein Rechenzeichen?", 4},
      {"1)", "Klammer ')' ohne öffnende Klammer", 4},
      {"(1*)", "Klammer ')' hier nicht erlaubt: fehlt eine Zahl?", 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Answer(c.line),
              std::string("  ") + c.message + " (Spalte " + std::to_string(c.column) + ")")
        << c.line;
  }

  CalculatorRun run;
  run.Line("1,5").Run();
  EXPECT_EQ(RowColours(run.h.Screen(), 4), "0/7 x2, 15/2 x61, 0/7 x17");
}

TEST(PocketCalculator, DrawsTheFrameTheMenuDrawsBeforeIt) {
  HeadlessConsole menu;
  const MenuTable table = ZahlwerkMenuTable();
  const auto& command = std::get<MenuCommand>(*FindMenuAction(table, Key::Character('1')));
  menu.Run([&](Console& console) {
    console.Screen().SetColors(0, 7);
    command.prepare(console);
  });
  CalculatorRun run;
  EXPECT_TRUE(run.Run().script_ran_dry);
  for (int row : {1, 2, 25}) {
    EXPECT_EQ(run.Row(row), RowText(menu.Screen(), row)) << row;
    EXPECT_EQ(RowColours(run.h.Screen(), row), RowColours(menu.Screen(), row)) << row;
  }
  EXPECT_EQ(run.Row(3), "?");
  EXPECT_EQ(RowColours(run.h.Screen(), 3), "14/1 x2, 0/7 x78");
  EXPECT_EQ(run.h.Screen().RawRow(), 3);
  EXPECT_EQ(run.h.Screen().RawColumn(), 3);
}

TEST(PocketCalculator, EmptyLineGivesTheNextLine) {
  CalculatorRun run;
  run.Line("").Line("   ").Line("2").Run();
  EXPECT_EQ(RowTexts(run.h.Screen(), 3, 7),
            (std::vector<std::string>{"?", "?", "? 2", "  2", "?"}));
}

TEST(PocketCalculator, EarlierLinesScrollUpBelowTheHints) {
  CalculatorRun run;
  for (int i = 1; i <= 12; ++i) run.Line(std::to_string(i));
  run.Run();
  std::vector<std::string> expected{"  2"};
  for (int i = 3; i <= 12; ++i) {
    expected.push_back("? " + std::to_string(i));
    expected.push_back("  " + std::to_string(i));
  }
  expected.push_back("?");
  EXPECT_EQ(RowTexts(run.h.Screen(), 3, 24), expected);
  EXPECT_EQ(run.Row(1).substr(0, 20), " --------- Nenner im");
  EXPECT_EQ(run.Row(2).substr(0, 20), " --------- Winkel in");
  EXPECT_EQ(RowColours(run.h.Screen(), 25), "15/4 x80");
  EXPECT_EQ(run.h.Screen().RawRow(), 24);
}

TEST(PocketCalculator, LongLinesAndMessagesStayOnTheirRow) {
  CalculatorRun run;
  run.Line(std::string(80, '1')).Line("1+" + std::string(74, 'x')).Run();
  EXPECT_EQ(run.Row(3), "? " + std::string(77, '1'));
  EXPECT_EQ(run.Row(4), "  1.111111111111111D+76");
  EXPECT_EQ(run.h.platform.Beeps(), 3);
  EXPECT_EQ(run.Row(6), "  Unbekannter Name 'xxxxxxxxxxxxxxxx...' (Spalte 5)");
  EXPECT_EQ(run.Row(7), "?");
}

TEST(PocketCalculator, UpAndDownRecallEarlierLines) {
  struct Case {
    std::vector<Key> keys;
    std::string shown;
    int beeps;
  };
  const Case cases[] = {
      {{kUp}, "2*3", 0},
      {{kUp, kUp}, "1+1", 0},
      {{kUp, kUp, kUp}, "1+1", 1},  // nothing older
      {{kUp, kUp, kDown}, "2*3", 0},
      {{Key::Character('4'), kUp, kDown}, "4", 0},  // the line being typed comes back
      {{kDown}, "", 1},
      {{kUp, Key::Character('7')}, "2*37", 0},  // the edit position behind the recalled line
  };
  for (const Case& c : cases) {
    CalculatorRun recall;
    recall.Line("1+1").Line("2*3").Line("2*3");  // a repeated line is kept once
    for (const Key& key : c.keys) recall.Press(key);
    recall.Run();
    EXPECT_EQ(recall.Row(9), Trimmed("? " + c.shown)) << c.shown;
    EXPECT_EQ(recall.h.platform.Beeps(), c.beeps) << c.shown;
  }

  CalculatorRun again;
  again.Line("1+1").Line("2*3").Press(kUp).Press(kUp).Press(kEnter).Run();
  EXPECT_EQ(RowTexts(again.h.Screen(), 7, 9), (std::vector<std::string>{"? 1+1", "  2", "?"}));
}

TEST(PocketCalculator, CtrlUClearsTheLine) {
  CalculatorRun run;
  run.Press(Key::Character('1')).Press(Key::Character('2')).Press(Key::Character(0x15)).Line("4").Run();
  EXPECT_EQ(RowTexts(run.h.Screen(), 3, 4), (std::vector<std::string>{"? 4", "  4"}));
}

TEST(PocketCalculator, EscEndsOnAClearedScreen) {
  CalculatorRun run;
  run.Line("1+1").Press(Key::Character('5')).Press(Key::Character('*')).Press(kEsc);
  const HeadlessConsole::Outcome outcome = run.Run();
  EXPECT_FALSE(outcome.script_ran_dry);
  EXPECT_FALSE(outcome.exit_status);
  EXPECT_EQ(RowTexts(run.h.Screen(), 1, 25), std::vector<std::string>(25, ""));
  EXPECT_EQ(RowColours(run.h.Screen(), 1), "15/0 x80");
  EXPECT_EQ(RowColours(run.h.Screen(), 25), "15/0 x80");
}

}  // namespace
