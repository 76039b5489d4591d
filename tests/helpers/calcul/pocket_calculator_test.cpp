#include "helpers/calcul/pocket_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "support/screen_dump.h"

namespace {

const Key kUp = KeyName::Up;
const Key kDown = KeyName::Down;
const Key kEnter = KeyName::Enter;
const Key kEsc = KeyName::Esc;
const Key kPageUp = KeyName::PageUp;
const Key kPageDown = KeyName::PageDown;
const Key kWheelUp = KeyName::WheelUp;
const Key kWheelDown = KeyName::WheelDown;

// The calculator on a headless console; keys are typed lines or single keys.
struct CalculatorRun {
  // Queues the text and Enter without running anything. An empty text queues Enter alone, which is
  // how a blank line is entered.
  CalculatorRun& Line(const std::string& text) {
    h.platform.Type(text).Press(kEnter);
    return *this;
  }
  CalculatorRun& Press(Key key) {
    h.platform.Press(key);
    return *this;
  }
  // Plays the queued keys. The outcome tells the two endings apart: the script ran dry while the
  // calculator still waited for input, or the calculator returned by itself, as after Esc.
  HeadlessConsole::Outcome Run() { return h.Run(PocketCalculator); }
  std::string Row(int row) { return RowText(h.Screen(), row); }

  // Open to the tests, which set the window size or the outcome of a command before Run and read
  // beeps and cells after it.
  HeadlessConsole h;
};

// Brings an expected text to the form of a row read from the screen, which has no trailing blanks.
// The test for empty comes first because back() on an empty string is undefined.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The row below a typed line: the result, or the message with its column.
std::string Answer(const std::string& line) {
  // A new calculator for each call, so no earlier result or line can influence the answer and the
  // typed line is sure to stand in row 3.
  CalculatorRun run;
  run.Line(line).Run();
  // Checks the echo as well: " 1 + 2 " keeps its leading blank but loses the trailing one, hence
  // the trimming.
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
      {"2^-1", " .5  = 1/2"},
      {"2*-3", "-6"},
      {"-(2+3)", "-5"},
      {" 1 + 2 ", " 3"},
      {"3/4", " .75  = 3/4"},
      {"1/3", " .333333333333333  = 1/3"},
      {"1D3", " 1000"},
      {"1d-3", " .001  = 1/1000"},
      {"2.5E+2", " 250"},
      {"1e20", " 1D+20"},
      {".5", " .5  = 1/2"},
      {"5.", " 5"},
      {"pi", " 3.14159265358979"},
      {"e", " 2.71828182845905"},
      {"sin(pi/6)", " .5  = 1/2"},
      {"cos(0)", " 1"},
      {"tan(pi/4)", " 1"},
      {"2*arcsin(1)", " 3.14159265358979"},
      {"arccos(-1)", " 3.14159265358979"},
      {"4*arctan(1)", " 3.14159265358979"},
      {"sqrt(2)", " 1.4142135623731"},
      {"ln(e)", " 1"},
      {"log(1000)", " 3"},
      {"exp(2)", " 7.38905609893065"},
      {"abs(-3.5)", " 3.5  = 7/2"},
      {"int(2.5)", " 2"},
      {"int(-2.5)", "-3"},
      {"sqrt(sin(pi/2)+3)", " 2"},
      // Fifteen digits, rounded once from the exact value.
      {"2*sin(pi/6)", " 1"},
      {"0.1*3", " .3  = 3/10"},
      {"2/3", " .666666666666667  = 2/3"},
      {"10^14", " 100000000000000"},
      {"10^15", " 1D+15"},
      {"1E-15", " .000000000000001"},
      {"2^70", " 1.18059162071741D+21"},
      // Beyond the range only when typed or shown, not below it.
      {"1.79D+308", " 1.79D+308"},
      {"1E-400", " 1D-400"},
      {"exp(-1000)", " 5.07595889754946D-435"},
      {"0^0", " 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Answer(c.line), std::string(" ") + c.result) << c.line;

  CalculatorRun run;
  run.Line("3/4").Run();
  EXPECT_EQ(RowColours(run.h.Screen(), 3), "14/1 x5, 0/7 x75");
  EXPECT_EQ(RowColours(run.h.Screen(), 4), "0/7 x1, 15/2 x12, 0/7 x67");
}

// What a pupil types and what a school calculator shows for it: exact
// where the arithmetic is, the pupil's notation, fractions shown.
TEST(PocketCalculator, ShowsWhatASchoolCalculatorShows) {
  struct Case {
    const char* line;
    const char* answer;  // the row below the line
  };
  const Case cases[] = {
      // Exact sums and exact zeros, never binary noise.
      {"0.1+0.2-0.3", "  0"},
      {"1/(0.1+0.2-0.3)", "  Division durch 0"},
      {"1/3*3", "  1"},
      {"int((0.1+0.7)*10)", "  8"},
      {"1E308*10/100", "  1D+307"},
      {"1e300*1e300", "  Ergebnis zu groß"},
      {"2^-2", "  .25  = 1/4"},
      {"10^-3", "  .001  = 1/1000"},
      {"(1/3)^2", "  .111111111111111  = 1/9"},
      {"1/3+1/6", "  .5  = 1/2"},
      {"-7/3", " -2.33333333333333  = -7/3"},
      {"1/12345", "  8.10044552450385D-05"},
      {"1E20/3", "  3.33333333333333D+19"},
      {"int(-2.7)", " -3"},
      {"-3^2", " -9"},
      // Angles: whole multiples of 30° and 45°, and of pi/6 and pi/4.
      {"sin(pi)", "  0"},
      {"sin(180°)", "  0"},
      {"cos(90°)", "  0"},
      {"cos(60°)", "  .5  = 1/2"},
      {"cos(-120°)", " -.5  = -1/2"},
      {"sin(45°)^2", "  .5  = 1/2"},
      {"tan(45°)", "  1"},
      {"tan(-pi/4)", " -1"},
      {"tan(pi/3)^2", "  3"},
      {"tan(90°)", "  Ergebnis nicht definiert"},
      {"tan(270°)", "  Ergebnis nicht definiert"},
      {"tan(pi/2)", "  Ergebnis nicht definiert"},
      {"sqrt(tan(360°))", "  0"},
      {"sin(1E20°)", " -.984807753012208"},
      {"sin(1E-45)", "  1D-45"},
      {"cos(2*arcsin(1)+1E-45)", " -1"},
      {"arcsin(1/2)*6-pi", "  0"},
      // Roots and logarithms where a pupil meets an exact value.
      {"sqrt(2)^2", "  2"},
      {"sqrt(8)/sqrt(2)", "  2"},
      {"sqrt(9/4)", "  1.5  = 3/2"},
      {"8^(2/3)", "  4"},
      {"sqrt(2)", "  1.4142135623731"},
      {"ln(e)", "  1"},
      {"ln(e^2)", "  2"},
      {"log(1000)", "  3"},
      {"log(.01)", " -2"},
      {"1/(sqrt(2)^2-2)", "  Division durch 0"},
      // The pupil's notation.
      {"3(4+5)", "  27"},
      {"2(3)", "  6"},
      {"(1+2)(3+4)", "  21"},
      {"2pi", "  6.28318530717959"},
      {"2sqrt(9)", "  6"},
      {"2e", "  5.43656365691809"},
      {"12:4", "  3"},
      {"7:2", "  3.5  = 7/2"},
      {"0,5*4", "  2"},
      {"0,1+0,2", "  .3  = 3/10"},
      {"5²", "  25"},
      {"200*15%", "  30"},
      {"50%*80", "  40"},
  };
  for (const Case& c : cases) EXPECT_EQ(Answer(c.line), c.answer) << c.line;

  // ans keeps the exact value.
  CalculatorRun run;
  run.Line("1/3").Line("ans*3-1").Run();
  EXPECT_EQ(run.Row(6), "  0");

  // plot reads the same notation.
  CalculatorRun implicit;
  implicit.Line("plot 2x+1").Run();
  CalculatorRun written_out;
  written_out.Line("plot 2*x+1").Run();
  EXPECT_EQ(RowTexts(implicit.h.Screen(), 2, 25), RowTexts(written_out.h.Screen(), 2, 25));
}

TEST(PocketCalculator, BruchAndDezimalChooseHowFractionsShow) {
  CalculatorRun run;
  run.Line("bruch").Line("-7/3").Line("2").Line("pi").Line("dezimal").Line("1/4").Line("fraction");
  run.Line(" 1/4 ").Line("decimal").Line("1/4").Run();
  EXPECT_EQ(RowTexts(run.h.Screen(), 4, 22),
            (std::vector<std::string>{
                "  Ergebnisse als Bruch, dann als Dezimalzahl", "? -7/3",
                " -7/3  = -2.33333333333333", "? 2", "  2", "? pi", "  3.14159265358979",
                "? dezimal", "  Ergebnisse nur als Dezimalzahl", "? 1/4", "  .25", "? fraction",
                "  Ergebnisse als Bruch, dann als Dezimalzahl", "?  1/4", "  1/4  = .25",
                "? decimal", "  Ergebnisse nur als Dezimalzahl", "? 1/4", "  .25"}));
}

TEST(PocketCalculator, InvalidExpressionsNameWhatAndWhere) {
  struct Case {
    const char* line;
    const char* message;
    int column;  // the line starts in column 3
  };
  const Case cases[] = {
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
      {"1,2,3", "Zahl mit zwei Punkten", 6},
      {"2;3", "Unerlaubtes Zeichen ';'", 4},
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
      // Implicit multiplication only directly behind a number or ')'.
      {"2 pi", "'pi' hier nicht erlaubt: fehlt ein Rechenzeichen?", 5},
      {"2 (3)", "Klammer '(' hier nicht erlaubt: fehlt ein Rechenzeichen?", 5},
      {"pi(2)", "Klammer '(' hier nicht erlaubt: fehlt ein Rechenzeichen?", 5},
      {"1)", "Klammer ')' ohne öffnende Klammer", 4},
      {"(1*)", "Klammer ')' hier nicht erlaubt: fehlt eine Zahl?", 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Answer(c.line),
              std::string("  ") + c.message + " (Spalte " + std::to_string(c.column) + ")")
        << c.line;
  }

  CalculatorRun run;
  run.Line("2 pi").Run();
  EXPECT_EQ(RowColours(run.h.Screen(), 4), "0/7 x2, 15/2 x60, 0/7 x18");
}

TEST(PocketCalculator, FailedCalculationsGetOneMessageInsteadOfANumber) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"1/0", "Division durch 0"},
      {"0/0", "Division durch 0"},
      {"-1/0", "Division durch 0"},
      {"5/(2-2)", "Division durch 0"},
      {"1/-0", "Division durch 0"},
      {"sin(1/0)", "Division durch 0"},
      {"sqrt(4)/(sqrt(4)-2)", "Division durch 0"},
      {"0^-1", "Division durch 0"},
      {"sqrt(-1)", "Ergebnis nicht definiert"},
      {"ln(-1)", "Ergebnis nicht definiert"},
      {"ln(0)", "Ergebnis nicht definiert"},
      {"log(0)", "Ergebnis nicht definiert"},
      {"arcsin(2)", "Ergebnis nicht definiert"},
      {"arccos(-1.5)", "Ergebnis nicht definiert"},
      {"(-8)^(1/3)", "Ergebnis nicht definiert"},
      {"1+sqrt(-1)*0", "Ergebnis nicht definiert"},
      {"1E308*10", "Ergebnis zu groß"},
      {"-1E308*10", "Ergebnis zu groß"},
      {"1E308+1E308", "Ergebnis zu groß"},
      {"1E308/1E-10", "Ergebnis zu groß"},
      {"exp(1000)", "Ergebnis zu groß"},
      {"10^400", "Ergebnis zu groß"},
      {"(-10)^401", "Ergebnis zu groß"},
      {"1E400", "Zahl zu groß (Spalte 3)"},
      {"2+1.8D+308", "Zahl zu groß (Spalte 5)"},
      {"-1E999*0", "Zahl zu groß (Spalte 4)"},
      // The first failure on the way decides.
      {"sqrt(-1)/0", "Ergebnis nicht definiert"},
      {"sqrt(-1)/(1E308*10)", "Ergebnis nicht definiert"},
      // A mistake in the line comes before any calculation.
      {"1/0+", "Ausdruck unvollständig (Spalte 7)"},
      {"1/0)", "Klammer ')' ohne öffnende Klammer (Spalte 6)"},
      {"sqrt(-1", "Schließende Klammer ')' fehlt (Spalte 10)"},
      {"1E308*10 2", "'2' hier nicht erlaubt: fehlt ein Rechenzeichen? (Spalte 12)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Answer(c.line), std::string("  ") + c.message) << c.line;

  CalculatorRun run;
  run.Line("1/0").Run();
  EXPECT_EQ(RowColours(run.h.Screen(), 4), "0/7 x2, 15/2 x16, 0/7 x62");
}

TEST(PocketCalculator, AnsIsTheLastResultShown) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> answers;  // the row below each line
  };
  const Case cases[] = {
      {{"ans"}, {"  Noch kein Ergebnis"}},
      {{"2*ans+1"}, {"  Noch kein Ergebnis"}},
      {{"1/0", "ans"}, {"  Division durch 0", "  Noch kein Ergebnis"}},
      {{"1+", "ans"}, {"  Ausdruck unvollständig (Spalte 5)", "  Noch kein Ergebnis"}},
      // Mistakes before it in the line are found first.
      {{"2**ans"}, {"  Rechenzeichen '*' hier nicht erlaubt (Spalte 5)"}},
      {{"2+3", "ans*2", "ans*2"}, {"  5", "  10", "  20"}},
      {{"1/3", "ans*3"}, {"  .333333333333333  = 1/3", "  1"}},
      {{"-4", "abs(ans)", "sqrt(ans)"}, {" -4", "  4", "  2"}},
      // After a message ans stays the last result shown.
      {{"7", "ans/0", "ans"}, {"  7", "  Division durch 0", "  7"}},
      {{"7", "sqrt(-ans)", "ans"}, {"  7", "  Ergebnis nicht definiert", "  7"}},
      {{"7", "ans+", "ans"}, {"  7", "  Ausdruck unvollständig (Spalte 7)", "  7"}},
      {{"1E308", "ans*10", "ans"}, {"  1D+308", "  Ergebnis zu groß", "  1D+308"}},
      {{"7", "ANS"}, {"  7", "  Unbekannter Name 'ANS' (Spalte 3)"}},
      {{"7", "2ans"}, {"  7", "  14"}},
      {{"7", "2 ans"}, {"  7", "  'ans' hier nicht erlaubt: fehlt ein Rechenzeichen? (Spalte 5)"}},
  };
  for (const Case& c : cases) {
    CalculatorRun run;
    for (const std::string& line : c.lines) run.Line(line);
    run.Run();
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const int row = 3 + 2 * static_cast<int>(i);
      EXPECT_EQ(run.Row(row), "? " + c.lines[i]) << c.lines.back();
      EXPECT_EQ(run.Row(row + 1), c.answers[i]) << c.lines[i] << " in " << c.lines.back();
    }
  }

  // A graph uses it too.
  CalculatorRun before;
  before.Line("plot x+ans").Run();
  EXPECT_EQ(before.Row(4), "  Noch kein Ergebnis");
  CalculatorRun with_ans;
  with_ans.Line("3").Line("plot ans*x").Run();
  CalculatorRun with_number;
  with_number.Line("plot 3*x").Run();
  EXPECT_EQ(with_ans.Row(1), " █ y = ans*x");
  EXPECT_EQ(RowTexts(with_ans.h.Screen(), 2, 25), RowTexts(with_number.h.Screen(), 2, 25));

  // A blank line changes nothing; a recalled line uses the newest result.
  CalculatorRun run;
  run.Line("6").Line("").Line("ans+1").Press(kUp).Press(kEnter).Run();
  EXPECT_EQ(RowTexts(run.h.Screen(), 3, 10),
            (std::vector<std::string>{"? 6", "  6", "?", "? ans+1", "  7", "? ans+1", "  8", "?"}));
}

TEST(PocketCalculator, DegreeSignBehindANumberOrAClosingParenthesis) {
  struct Case {
    const char* line;
    const char* answer;
  };
  const Case cases[] = {
      {"sin(30°)", "  .5  = 1/2"},
      {"cos(60°)", "  .5  = 1/2"},
      {"tan(45°)", "  1"},
      {"180°", "  3.14159265358979"},
      {"180°-pi", "  0"},
      {"cos(180°)", " -1"},
      {"sin(90°)", "  1"},
      {"360°/2", "  3.14159265358979"},
      {"(45+45)°*2-pi", "  0"},
      {"-90°", " -1.5707963267949"},
      {"2*90°", "  3.14159265358979"},
      {"2^90°", "  2.97068642355202"},  // the sign binds closest: 2^(90°)
      {"sin(30°)^2", "  .25  = 1/4"},
      {"1.5D2°", "  2.61799387799149"},
      {"arcsin(.5)*180/pi", "  30"},
      {"30 °", "  .523598775598299"},
      {"°", "  Rechenzeichen '°' hier nicht erlaubt (Spalte 3)"},
      {"30°°", "  Rechenzeichen '°' hier nicht erlaubt (Spalte 6)"},
      {"sin°(30)", "  Nach 'sin' fehlt die Klammer, z.B. sin(1) (Spalte 3)"},
      {"2*°", "  Rechenzeichen '°' hier nicht erlaubt (Spalte 5)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Answer(c.line), c.answer) << c.line;

  // The line input takes the sign as its code page 437 character.
  CalculatorRun run;
  run.Line("90°").Run();
  EXPECT_EQ(run.h.Screen().At(3, 5).ch, 0xF8);
}

TEST(PocketCalculator, EmptyLineGivesTheNextLine) {
  CalculatorRun run;
  // Blank lines get no answer row, even when they consist of spaces, so the 2 is typed in row 5
  // and answered in row 6.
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
  EXPECT_EQ(run.Row(4), "  Zeile zu lang (höchstens 77 Zeichen)");
  EXPECT_EQ(run.h.platform.Beeps(), 3);
  EXPECT_EQ(run.Row(6), "  Unbekannter Name 'xxxxxxxxxxxxxxxx...' (Spalte 5)");
  EXPECT_EQ(run.Row(7), "?");
}

// A paste longer than the line: the full line refuses the rest with a beep
// each, and Enter gives the message, not the result of the part that fit.
// Up brings the part back; as it stands it is a line like any other.
TEST(PocketCalculator, ALineThatLostCharactersGivesNoResult) {
  std::string pasted;
  for (int i = 0; i < 100; ++i) pasted += "1+";
  const std::string kept = pasted.substr(0, 77);
  CalculatorRun run;
  run.Line(pasted).Press(kUp).Press(kEnter);
  // A line being typed that lost characters is still cut after Up and Down.
  run.h.platform.Type(std::string(77, '2') + "9");
  run.Press(kUp).Press(kDown).Press(kEnter).Run();
  EXPECT_EQ(RowTexts(run.h.Screen(), 3, 8),
            (std::vector<std::string>{"? " + kept, "  Zeile zu lang (höchstens 77 Zeichen)",
                                      "? " + kept, "  39", "? " + std::string(77, '2'),
                                      "  Zeile zu lang (höchstens 77 Zeichen)"}));
  EXPECT_EQ(run.h.platform.Beeps(), 123 + 1);
}

TEST(PocketCalculator, UpAndDownRecallEarlierLines) {
  struct Case {
    std::vector<Key> keys;
    std::string shown;
    int beeps;
  };
  // Stepping past either end beeps and leaves the shown line unchanged. Going down from the newest
  // recalled line returns to what was being typed, so a started 4 is not lost.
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
    // The three entered lines and their answers fill rows 3 to 8, which puts the line being edited
    // in row 9.
    EXPECT_EQ(recall.Row(9), Trimmed("? " + c.shown)) << c.shown;
    EXPECT_EQ(recall.h.platform.Beeps(), c.beeps) << c.shown;
  }

  CalculatorRun again;
  again.Line("1+1").Line("2*3").Press(kUp).Press(kUp).Press(kEnter).Run();
  EXPECT_EQ(RowTexts(again.h.Screen(), 7, 9), (std::vector<std::string>{"? 1+1", "  2", "?"}));
}

TEST(PocketCalculator, CtrlUClearsTheLine) {
  CalculatorRun run;
  // 0x15 is the control code of Ctrl+U. If it did not clear the 12 typed before it, the line would
  // read 124.
  run.Press(Key::Character('1'))
      .Press(Key::Character('2'))
      .Press(Key::Character(0x15))
      .Line("4")
      .Run();
  EXPECT_EQ(RowTexts(run.h.Screen(), 3, 4), (std::vector<std::string>{"? 4", "  4"}));
}

TEST(PocketCalculator, EscEndsOnAClearedScreen) {
  CalculatorRun run;
  // Esc comes in the middle of an unfinished line, which must be dropped without a message.
  run.Line("1+1").Press(Key::Character('5')).Press(Key::Character('*')).Press(kEsc);
  const HeadlessConsole::Outcome outcome = run.Run();
  // The calculator returned by itself with keys no longer needed, and it set no exit status, so
  // control goes back to its caller.
  EXPECT_FALSE(outcome.script_ran_dry);
  EXPECT_FALSE(outcome.exit_status);
  EXPECT_EQ(RowTexts(run.h.Screen(), 1, 25), std::vector<std::string>(25, ""));
  EXPECT_EQ(RowColours(run.h.Screen(), 1), "15/0 x80");
  EXPECT_EQ(RowColours(run.h.Screen(), 25), "15/0 x80");
}

TEST(PocketCalculator, HilfeHelpAndQuestionMarkShowTheHelpTextAndComeBack) {
  for (const char* word : {"hilfe", "help", "?", "  hilfe "}) {
    CalculatorRun run;
    run.Line("1+1").Line(word).Line("2+2").Run();
    EXPECT_EQ(run.h.platform.Commands(), (std::vector<std::string>{"list --shipped calcul.txt"}))
        << word;
    // Back in the transcript: the line asked for help, no answer below it.
    EXPECT_EQ(run.Row(5), Trimmed(std::string("? ") + word)) << word;
    EXPECT_EQ(run.Row(6), "? 2+2") << word;
    EXPECT_EQ(run.Row(7), "  4") << word;
    EXPECT_EQ(run.Row(1).substr(0, 20), " --------- Nenner im") << word;
  }
  // Without the viewer the transcript says so.
  CalculatorRun missing;
  CommandOutcome not_found;
  not_found.status = CommandOutcome::Status::NotFound;
  missing.h.platform.SetCommandOutcome(not_found);
  missing.Line("hilfe").Run();
  EXPECT_EQ(missing.Row(4), "  Hilfe nicht verfügbar: list fehlt");
  // Only the word alone asks for help.
  EXPECT_EQ(Answer("hilfe2"), "  Unbekannter Name 'hilfe2' (Spalte 3)");
}

TEST(PocketCalculator, FillsTheWindowAndLaysItselfOutAnewOnEveryResize) {
  CalculatorRun run;
  // Set before the run, so the calculator starts in the tall window; the 40 entries then give more
  // rows than the later, smaller window can show.
  run.h.platform.SetSize({40, 120});
  for (int i = 1; i <= 40; ++i) run.Line(std::to_string(i));
  // A resize while a line is typed: the line goes on where it is drawn anew.
  run.h.platform.Type("7*").Resize({24, 100}).Type("6").Press(kEnter);
  run.Run();
  const TextScreen& screen = run.h.Screen();
  EXPECT_EQ((std::vector<int>{screen.Columns(), screen.Rows()}), (std::vector<int>{100, 24}));
  // The newest rows fill rows 3 to 22, the footer stands in row 24.
  EXPECT_EQ(run.Row(3), "? 32");
  EXPECT_EQ(run.Row(4), "  32");
  EXPECT_EQ(run.Row(21), "? 7*6");
  EXPECT_EQ(run.Row(22), "  42");
  EXPECT_EQ(run.Row(23), "?");
  EXPECT_EQ(run.Row(24), "                     │ Beenden: Esc  │");
  EXPECT_EQ(RowColours(screen, 24), "15/4 x100");
}

// Lines "1" to "30" and their results: 60 rows, of which rows 3 to 23 show
// 21. Page Up moves 20 rows back, a notch of the wheel 3, down to the oldest
// row; the footer ends in how many newer rows lie below the view.
TEST(PocketCalculator, PageUpAndTheWheelScrollTheTranscriptBack) {
  struct Case {
    std::vector<Key> keys;
    std::string first_shown;  // row 3
    std::string last_shown;   // row 23
    std::string marker;       // the footer's last five cells
    int beeps;
  };
  const Case cases[] = {
      {{}, "  20", "  30", "     ", 0},
      {{kPageUp}, "  10", "  20", " 20 ↕", 0},
      {{kWheelUp}, "? 19", "? 29", "  3 ↕", 0},
      {{kPageUp, kWheelUp}, "? 9", "? 19", " 23 ↕", 0},
      {{kPageUp, kWheelDown}, "? 12", "? 22", " 17 ↕", 0},
      {{kPageUp, kPageDown}, "  20", "  30", "     ", 0},
      // The oldest row stops the view; Page Up or Down that cannot move rings.
      {{kPageUp, kPageUp, kPageUp}, "? 1", "? 11", " 39 ▼", 1},
      {{kWheelDown, kPageDown}, "  20", "  30", "     ", 1},
  };
  for (const Case& c : cases) {
    CalculatorRun run;
    for (int i = 1; i <= 30; ++i) run.Line(std::to_string(i));
    for (const Key& key : c.keys) run.Press(key);
    run.Run();
    const std::string trace = "after " + std::to_string(c.keys.size()) + " keys, " + c.first_shown;
    EXPECT_EQ(run.Row(3), c.first_shown) << trace;
    EXPECT_EQ(run.Row(23), c.last_shown) << trace;
    EXPECT_EQ(run.Row(24), "?") << trace;  // the line being typed stays below
    EXPECT_EQ(Cells(run.h.Screen(), 25, 76, 80), c.marker) << trace;
    EXPECT_EQ(RowColours(run.h.Screen(), 25), "15/4 x80") << trace;
    EXPECT_EQ(run.h.platform.Beeps(), c.beeps) << trace;
  }
}

// Whatever edits or ends the line shows the newest rows again before it
// acts; the line keeps what was typed and where.
TEST(PocketCalculator, AKeyForTheLineBringsTheNewestRowsBack) {
  CalculatorRun typed;
  for (int i = 1; i <= 30; ++i) typed.Line(std::to_string(i));
  typed.h.platform.Type("17").Press(KeyName::Left).Press(kPageUp);
  typed.Press(Key::Character('4')).Press(kWheelUp).Press(kWheelUp);
  typed.Line("*3");
  typed.Run();
  EXPECT_EQ(RowTexts(typed.h.Screen(), 21, 24),
            (std::vector<std::string>{"  30", "? 14*3", "  42", "?"}));
  EXPECT_EQ(typed.Row(25), "                     │ Beenden: Esc  │");

  CalculatorRun recalled;
  for (int i = 1; i <= 30; ++i) recalled.Line(std::to_string(i));
  recalled.Press(kPageUp).Press(kUp).Run();
  EXPECT_EQ(recalled.Row(3), "  20");
  EXPECT_EQ(recalled.Row(24), "? 30");
  EXPECT_EQ(recalled.Row(25), "                     │ Beenden: Esc  │");
}

// A new window size keeps the newer rows below the view where it can, and
// shows no row past the oldest.
TEST(PocketCalculator, AResizeKeepsTheScrolledBackView) {
  CalculatorRun taller;
  for (int i = 1; i <= 30; ++i) taller.Line(std::to_string(i));
  taller.Press(kPageUp);
  taller.h.platform.Resize({50, 80});
  taller.Run();
  EXPECT_EQ(taller.Row(3), "? 1");
  EXPECT_EQ(taller.Row(48), "  23");  // 14 rows newer than the view, all it can hide
  EXPECT_EQ(taller.Row(49), "?");
  EXPECT_EQ(Cells(taller.h.Screen(), 50, 77, 80), "14 ▼");

  CalculatorRun shorter;
  for (int i = 1; i <= 30; ++i) shorter.Line(std::to_string(i));
  shorter.Press(kPageUp);
  shorter.h.platform.Resize({24, 100});
  shorter.Run();
  EXPECT_EQ(shorter.Row(3), "? 11");
  EXPECT_EQ(shorter.Row(22), "  20");
  EXPECT_EQ(Cells(shorter.h.Screen(), 24, 97, 100), "20 ↕");
}

// The transcript keeps its last 1000 rows; the wheel is read only while a
// line is typed, not in the table screen that a line opens.
TEST(PocketCalculator, KeepsAThousandRowsAndReadsTheWheelOnlyInItsLine) {
  CalculatorRun run;
  for (int i = 1; i <= 600; ++i) run.Line(std::to_string(i));
  for (int i = 0; i < 60; ++i) run.Press(kPageUp);
  run.Run();
  EXPECT_EQ(run.Row(3), "? 101");
  EXPECT_EQ(Cells(run.h.Screen(), 25, 76, 80), "979 ▼");

  CalculatorRun table;
  table.Line("tabelle x").Press(kEsc).Run();
  // The line's waits for its ten keys, the table's for Esc, the next line's.
  std::vector<bool> expected(10, true);
  expected.push_back(false);
  expected.push_back(true);
  EXPECT_EQ(table.h.platform.WheelReadAtWaits(), expected);
}

}  // namespace
