// calcul on a console that speaks English: its answers, messages, help,
// graph and table; and the characters without a cell (³, €) in both
// languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/keyboard.h"
#include "helpers/calcul/pocket_calculator.h"
#include "support/screen_dump.h"

namespace {

// Scripts whole calculator sessions on a headless console and compares rows of the resulting
// screen with fixed texts. A run has a fixed order: the language and window size are set first,
// then lines and keys are queued, then Go lets PocketCalculator consume them, and only after that
// are rows read. Each expectation gets a console of its own, so no result or error of one case can
// reach the next. Texts are compared exactly, including the leading blanks.
const Key kEnter = KeyName::Enter;

// calcul after typing `keys` in a window of `size`, in `language`.
struct Calcul {
  // Language and size are set before anything is queued, so the calculator already starts with
  // them.
  explicit Calcul(Language language, TerminalSize size = {25, 80}) {
    h.console.SetLanguage(language);
    h.platform.SetSize(size);
  }
  // Only queues the text and Enter; nothing is calculated until Go.
  Calcul& Line(const std::string& text) {
    h.platform.Type(text).Press(kEnter);
    return *this;
  }
  Calcul& Press(Key key) {
    h.platform.Press(key);
    return *this;
  }
  // Call it once, after the last key. A script that leaves a graph open still returns here, with
  // that graph on the screen to be read.
  Calcul& Go() {
    h.Run(PocketCalculator);
    return *this;
  }
  // Rows count from 1, as Footer relies on: the last row is Rows(), whatever the window's height.
  std::string Row(int row) { return RowText(h.Screen(), row); }
  std::string Footer() { return Row(h.Screen().Rows()); }

  HeadlessConsole h;
};

// The typed line is echoed in row 3, so the first row of its answer is row 4. The row comes back
// by value and outlives the temporary Calcul.
std::string EnglishAnswer(const std::string& line) {
  return Calcul(Language::English).Line(line).Go().Row(4);
}

TEST(CalculInEnglish, ResultsAndMessages) {
  struct Case {
    const char* line;
    const char* row;  // the row below the line
  };
  // Columns in the messages count from the screen's left edge, so the two characters of the prompt
  // "? " are included: in "2+$" the third character is reported as column 5. Something missing at
  // the end is reported one past the line: "(1+2" has 4 characters, giving 2 + 4 + 1 = 7.
  const Case cases[] = {
      {"2*sin(pi/6)+3^2", "  10"},
      {"1/0", "  Division by 0"},
      {"ln(0)", "  Result not defined"},
      {"10^400", "  Result too large"},
      {"ans", "  No result yet"},
      {"2+$", "  Invalid character '$' (column 5)"},
      {"(1+2", "  Closing bracket ')' missing (column 7)"},
      {"2+", "  Expression incomplete (column 5)"},
      {"2)", "  Bracket ')' without an opening bracket (column 4)"},
      {"2*/3", "  Operator '/' not allowed here (column 5)"},
      {"foo(2)", "  Unknown name 'foo' (column 3)"},
      {"sinx", "  Unknown name 'sinx' (column 3)"},
      {"sqrt 2", "  Bracket missing after 'sqrt', e.g. sqrt(1) (column 3)"},
      {"sin()", "  Number missing in the brackets of 'sin' (column 7)"},
      {"1.2.3", "  Number with two points (column 6)"},
      {"1E", "  Exponent missing after E or D, e.g. 1E3 or 1D-3 (column 4)"},
      {"1E400", "  Number too large (column 3)"},
      {"bruch", "  Results as a fraction, then as a decimal"},
      {"decimal", "  Results as decimals only"},
      {"plot x^2; x=3..1", "  Range: the smaller value first, e.g. x=-3..3 (column 15)"},
      {"plot x; x=1..2; x=1..2", "  x range given twice (column 19)"},
      {"table x^2; step=0", "  The step must be greater than 0 (column 19)"},
      {"tabelle", "  A function is missing here, e.g. table x^2 (column 10)"},
      {"gcd 84 36", "  Euclid's algorithm:"},
  };
  for (const Case& c : cases) EXPECT_EQ(EnglishAnswer(c.line), c.row) << c.line;
}

TEST(CalculInEnglish, TheLineTooLongAndTheStartScreen) {
  Calcul run(Language::English);
  // 90 digits exceed the limit of 77, so the message takes the answer's row.
  run.Line(std::string(90, '1')).Go();
  EXPECT_EQ(run.Row(4), "  Line too long (at most 77 characters)");
  EXPECT_EQ(run.Row(1).substr(0, 30), " --------- Always enter denomi");
}

TEST(CalculInEnglish, HelpOpensTheEnglishText) {
  // The German word works in the English console too. Comparing the whole vector also proves that
  // exactly one command was started.
  for (const char* word : {"help", "hilfe"}) {
    Calcul run(Language::English);
    run.Line(word).Go();
    EXPECT_EQ(run.h.platform.Commands(),
              (std::vector<std::string>{"list --shipped calcul-en.txt --english"}))
        << word;
  }
  Calcul missing(Language::English);
  CommandOutcome not_found;
  not_found.status = CommandOutcome::Status::NotFound;
  // The outcome must be set before Go, because the command is started during the run.
  missing.h.platform.SetCommandOutcome(not_found);
  EXPECT_EQ(missing.Line("help").Go().Row(4), "  Help not available: list is missing");
}

TEST(CalculInEnglish, GraphFootersFitEightyColumnsWhole) {
  struct Case {
    const char* line;
    // Pressed after the line's Enter, so they reach the graph screen; an empty list checks the
    // graph's own footer.
    std::vector<Key> keys;
    const char* footer;
  };
  const Case cases[] = {
      {"plot sin(x); cos(x); x/2",
       {},
       " Esc: back │ ←→↑↓ move │ +/- zoom │ 0 start │ y fit │ x: -10 .. 10 │ y: -5 .. 5"},
      {"plot x^2-2",
       {Key::Character('n')},
       " Zeros: 1 of 2 │ (-1.4142135623731 | 0) y1 │ ←→ │ Esc: end"},
      {"plot sin(x); cos(x); x/2",
       {Key::Character('h')},
       " High/low points: 1/13 │ low point (-9.42477796076938 | -1) y2 │ ←→ │ Esc"},
      {"plot x^3-3x",
       {Key::Character('h')},
       " High and low points: 1 of 2 │ high point (-1 | 2) y1 │ ←→ │ Esc: end"},
      {"plot x^2", {Key::Character('w')}, " Inflection points: none in view │ Esc: end"},
      {"plot x", {Key::Character('s')}, " Intersections: this needs two curves │ Esc: end"},
      {"plot sin(x)",
       {Key::Character('t')},
       " Trace y1 = sin(x) │ x = 0 │ y = 0 │ ←→ ↑↓ │ t Esc: end"},
      {"plot sin(x)",
       {KeyName::Tab},
       " Esc: back │ ↑↓ PgUp PgDn Home End: scroll │ Rows 1-21 of 21"},
  };
  for (const Case& c : cases) {
    Calcul run(Language::English);
    run.Line(c.line);
    for (const Key& key : c.keys) run.Press(key);
    EXPECT_EQ(run.Go().Footer(), c.footer) << c.line;
  }
}

TEST(CalculInEnglish, TheTableOfValues) {
  Calcul run(Language::English);
  // From -1 to 1 in steps of 1 gives three values, hence "Rows 1-3 of 3". The first stands in row
  // 3, where the root of -1 has no real value.
  run.Line("table sqrt(x); x=-1..1; step=1").Go();
  EXPECT_EQ(run.Row(1).substr(0, 60), "  x                                     │ y1 = sqrt(x)");
  EXPECT_EQ(run.Row(3).substr(0, 60), " -1                                     │ undefined");
  EXPECT_EQ(run.Footer(), " Esc: back │ ↑↓ PgUp PgDn Home End: scroll │ Rows 1-3 of 3");
}

TEST(CalculKeys, CubedIsAPowerAndOtherCharactersWithoutACellAreNamed) {
  for (const Language language : {Language::German, Language::English}) {
    Calcul cubed(language);
    // The typed ³ turns into the two characters ^3 in the line itself, so the echo differs from
    // the keys pressed.
    cubed.Press(Key::Typed(U'2')).Press(Key::Typed(U'³')).Press(kEnter).Go();
    EXPECT_EQ(cubed.Row(3), "? 2^3");
    EXPECT_EQ(cubed.Row(4), "  8");
    // The message stands above the line, which goes on as it was.
    Calcul euro(language);
    // The € comes after one digit, so its column is 2 + 1 + 1 = 4. It is not put into the line,
    // and the message pushes line and answer down one row each, to 4 and 5.
    euro.Press(Key::Typed(U'5')).Press(Key::Typed(U'€')).Press(Key::Typed(U'+'));
    euro.Press(Key::Typed(U'1')).Press(kEnter).Go();
    EXPECT_EQ(euro.Row(3), language == Language::German ? "  Unerlaubtes Zeichen U+20AC (Spalte 4)"
                                                        : "  Invalid character U+20AC (column 4)");
    EXPECT_EQ(euro.Row(4), "? 5+1");
    EXPECT_EQ(euro.Row(5), "  6");
    EXPECT_EQ(euro.h.platform.Beeps(), 0);
    // Typed in the middle of the line, the message names that column, and
    // the line goes on there (overwriting, as the line does).
    Calcul middle(language);
    // Two steps left from the end of "5+1" put the cursor on the plus sign, in column 4. The €
    // leaves the cursor there, so * replaces the plus.
    middle.h.platform.Type("5+1").Press(KeyName::Left).Press(KeyName::Left);
    middle.Press(Key::Typed(U'€')).Press(Key::Typed(U'*')).Press(kEnter).Go();
    // Only the number and bracket are searched for, as the word before them differs between the
    // languages.
    EXPECT_NE(middle.Row(3).find(" 4)"), std::string::npos) << middle.Row(3);
    EXPECT_EQ(middle.Row(4), "? 5*1");
  }
}

}  // namespace
