// The pocket calculator's description, in German and in English: every
// example in it is what the calculator shows in that language, and it fits
// the 80 columns of the viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "helpers/calcul/pocket_calculator.h"
#include "support/screen_dump.h"

namespace {

// Treats each description as a script: its lines are read from the data directory, recognised by
// indent and label, typed into a fresh headless calculator, and the screen is compared with the
// text that follows them. A Wording supplies everything that depends on the language, so every
// test body runs unchanged for both files. Lists of required topics keep an example from vanishing
// unnoticed, since a test that only replays what it finds would still pass. The indent is what
// separates examples from prose.
constexpr const char* kExampleIndent = "    ";

// A description's language and the words of its examples.
struct Wording {
  // The name below data/, also used to print the parameter. The initialisers of this struct are
  // positional and many neighbours share a type, so two swapped entries would still compile.
  const char* file;
  Language language;
  // The labels of the graph and table examples, ten characters each but
  // the row's, which its number follows.
  const char* entry;
  const char* ranges;
  const char* command;
  const char* keys;
  const char* footer;
  // The row's number and a colon follow in the text, as in "Row 3: ...".
  const char* row;
  const char* page_down;                  // the key's name in the examples
  std::vector<const char*> topics;        // lines the examples must show
  std::vector<const char*> graph_topics;  // commands of the graph examples
  std::vector<const char*> claims;        // the prose's claims checked below
  const char* column;                     // the word of a message's column
  // The whole answer row, with its two leading blanks and the column: the number starts right
  // after the prompt, in column 3.
  const char* number_too_large;
  const char* result_too_large;
};

// The topics both texts show by example.
std::vector<const char*> CommonTopics(std::vector<const char*> own) {
  // Each entry must match a typed example character for character; "0,5*4" and "0.5*4" would be
  // different topics.
  std::vector<const char*> topics = {"2+3*4",
                                     "2^3^2",
                                     "-2^2",
                                     "3/4",
                                     "sin(30/180*pi)",
                                     "arctan(1)*180/pi",
                                     "2^70",
                                     "1D3",
                                     "1/0",
                                     "0/0",
                                     "0,5*4",
                                     "12:4",
                                     "5²",
                                     "200*15%",
                                     "3(4+5)",
                                     "2pi",
                                     "0.1+0.2-0.3",
                                     "sqrt(2)^2",
                                     "1/3+1/6",
                                     "cos(90°)",
                                     "tan(90°)",
                                     "(1+2",
                                     "sinx",
                                     "sin(30°)",
                                     "cos(60°)",
                                     "180°",
                                     "2*sin(pi/6)",
                                     "0.1*3",
                                     "1/3",
                                     "ans*2",
                                     "ans/0",
                                     "ans",
                                     "sqrt(-4)",
                                     "ln(0)",
                                     "arcsin(2)",
                                     "(-8)^(1/3)",
                                     "10^400",
                                     "1E308*10",
                                     "1E400"};
  topics.insert(topics.end(), own.begin(), own.end());
  return topics;
}

const Wording kGerman{
    "calcul.txt",
    Language::German,
    "Eingabe:  ",
    "Bereich:  ",
    "Befehl:   ",
    "Tasten:   ",
    "Fußzeile: ",
    "Zeile ",
    "Bild↓",
    CommonTopics({"bruch", "dezimal", "ggt 84 36", "kgv 4 6 10", "zerlege 360", "kürze 84/36",
                  "bruch 0.375", "gerade (1|2) (3|8)", "schnitt y=2x+1; y=-x+4",
                  "lgs 2x+3y=8; x-y=-1", "löse x^2-5x+6=0"}),
    {"plot x^2", "plot x^2-2", "plot x^3-3*x", "plot x^2; x+2", "plot sin(1/x)", "tabelle x^2"},
    {"pi = 3.14159...", "e  = 2.71828...", "2^3^2 heißt 2^(3^2)", "1E3, 1e3, 1D3 und 1d3",
     "sqrt(16), nicht sqrt 16", ".5 ist", "größer als etwa 1.8D+308", "Zahl über 1.8D+308",
     "höchstens 15 Ziffern", "also 77 Zeichen"},
    "Spalte",
    "  Zahl zu groß (Spalte 3)",
    "  Ergebnis zu groß",
};

// The fields follow the same order as in kGerman. Two of the claims contain a line break because
// the text wraps there, so rewrapping that paragraph means changing the claim as well.
const Wording kEnglish{
    "calcul-en.txt",
    Language::English,
    "Input:    ",
    "Ranges:   ",
    "Command:  ",
    "Keys:     ",
    "Footer:   ",
    "Row ",
    "PgDn",
    CommonTopics({"fraction", "decimal", "gcd 84 36", "lcm 4 6 10", "factor 360", "reduce 84/36",
                  "fraction 0.375", "line (1|2) (3|8)", "intersect y=2x+1; y=-x+4",
                  "system 2x+3y=8; x-y=-1", "solve x^2-5x+6=0"}),
    {"plot x^2", "plot x^2-2", "plot x^3-3*x", "plot x^2; x+2", "plot sin(1/x)", "table x^2"},
    {"pi = 3.14159...", "e  = 2.71828...", "2^3^2 means 2^(3^2)", "1E3, 1e3, 1D3\nand 1d3",
     "sqrt(16), not sqrt 16", ".5 is", "larger than about 1.8D+308", "number above 1.8D+308",
     "at most 15 digits", "it has\n77 characters"},
    "column",
    "  Number too large (column 3)",
    "  Result too large",
};

// The test's name shows the file, not the bytes.
void PrintTo(const Wording& wording, std::ostream* out) {
  *out << wording.file;
}

// Holds no state; it only ties each TEST_P below to a Wording, read with GetParam.
class CalculText : public testing::TestWithParam<Wording> {};

std::string ReadDescription(const Wording& wording) {
  // Binary mode keeps the bytes as stored, so line ends are not translated. A file that cannot be
  // opened yields an empty text, which the tests notice through their missing topics, claims or
  // lines.
  std::ifstream file(std::string(ZAHLWERK_SOURCE_DIR) + "/data/" + wording.file, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The rows the calculator shows for typed lines (UTF-8), from row 3 on:
// `rows` of them, trailing blanks removed; by default each line and the row
// below it.
std::vector<std::string> Screen(Language language, const std::vector<std::string>& lines,
                                int rows = 0) {
  HeadlessConsole h;
  h.console.SetLanguage(language);
  for (const std::string& line : lines) h.platform.Type(line).Press(KeyName::Enter);
  h.Run(PocketCalculator);
  // Two rows per line, the echo and a one-row answer: two typed lines give 4 rows, screen rows 3
  // to 6. A longer working needs an explicit count.
  if (rows == 0) rows = 2 * static_cast<int>(lines.size());
  return RowTexts(h.Screen(), 3, 2 + rows);
}

// The row the calculator shows below a typed line.
std::string Answer(Language language, const std::string& line) {
  // One line means rows 3 and 4, so the last is the answer; of a longer working this is just the
  // first row.
  return Screen(language, {line}).back();
}

TEST_P(CalculText, EveryExampleShowsWhatTheCalculatorShows) {
  const Wording& wording = GetParam();
  // An example is the screen indented by four: "    ? line", then the rows
  // of its answer (one, or the rows of a working); indented lines that follow
  // without a blank row go on on the same screen.
  const std::vector<std::string> lines = Lines(ReadDescription(wording));
  const std::string prompt = std::string(kExampleIndent) + "? ";
  const auto is_prompt = [&](std::size_t i) {
    // The bounds check comes first because the loop below also asks about the index just past the
    // last line. Searching with rfind from position 0 tests for a prefix without scanning the
    // rest.
    return i < lines.size() && lines[i].rfind(prompt, 0) == 0;
  };
  const auto is_screen_row = [&](std::size_t i) {
    // More than the six bytes of indent and prompt are required, so a blank line ends the block.
    return i < lines.size() && lines[i].size() > prompt.size() &&
           lines[i].rfind(kExampleIndent, 0) == 0;
  };
  std::vector<std::string> examples;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!is_prompt(i)) continue;
    const std::size_t first = i;
    std::vector<std::string> typed;
    // Runs over the whole block, collecting the typed lines and leaving i on the first line after
    // it. All of them go to one calculator, so that a line with ans finds the result before it.
    for (; is_screen_row(i); ++i) {
      if (is_prompt(i)) typed.push_back(lines[i].substr(prompt.size()));
    }
    examples.insert(examples.end(), typed.begin(), typed.end());
    // The block's length decides how many screen rows are fetched. A prompt with a one-row answer
    // gives i - first = 2, so rows 3 and 4 are compared; a working of five rows would give 6.
    const std::vector<std::string> shown =
        Screen(wording.language, typed, static_cast<int>(i - first));
    for (std::size_t row = 0; row < shown.size(); ++row) {
      // The screen rows come without trailing blanks, so blanks at the end of a line in the text
      // would fail here.
      EXPECT_EQ(kExampleIndent + shown[row], lines[first + row]) << "line " << first + row + 1;
    }
    // The block loop has already moved past its last row; stepping back lets the outer ++i land on
    // that line.
    --i;
  }
  // The topics the text must show by example, each with its result.
  for (const char* topic : wording.topics) {
    // Compares contents, not pointers, as the examples are std::string.
    EXPECT_NE(std::find(examples.begin(), examples.end(), topic), examples.end()) << topic;
  }
}

// The ranges a plot line shows in the graph screen's footer.
std::string PlotRanges(Language language, const std::string& line) {
  HeadlessConsole h;
  h.console.SetLanguage(language);
  h.platform.Type(line).Press(KeyName::Enter);
  h.Run(PocketCalculator);
  const std::string footer = RowText(h.Screen(), 25);
  // If the footer has no ranges, find returns npos, and substr would throw for it. Limiting it to
  // the size gives an empty string, so the comparison fails with a readable message instead.
  return footer.substr(std::min(footer.find("x: "), footer.size()));
}

TEST_P(CalculText, EveryPlotExampleShowsTheRangesOfTheGraph) {
  // A plot example: "    Eingabe:  plot ...", then the ranges of the footer.
  const Wording& wording = GetParam();
  const std::vector<std::string> lines = Lines(ReadDescription(wording));
  const std::string entry = std::string(kExampleIndent) + wording.entry;
  const std::string ranges = std::string(kExampleIndent) + wording.ranges;
  std::vector<std::string> examples;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(entry, 0) != 0) continue;
    const std::string line = lines[i].substr(entry.size());
    examples.push_back(line);
    // Must be an ASSERT, since the next statement reads the line after the example.
    ASSERT_LT(i + 1, lines.size()) << line;
    // The whole line is compared, label included, so the ranges have to stand directly below the
    // plot line.
    EXPECT_EQ(ranges + PlotRanges(wording.language, line), lines[i + 1]) << "line " << i + 1;
  }
  // These two lines are the same in both languages and are therefore not part of Wording.
  EXPECT_NE(std::find(examples.begin(), examples.end(), "plot 2*x+1"), examples.end());
  EXPECT_NE(std::find(examples.begin(), examples.end(), "plot x^2; 2*x+1"), examples.end());
}

// A key as the examples name it: a letter, an arrow, a paging key.
Key ExampleKey(const Wording& wording, const std::string& name) {
  // Arrows take several bytes in UTF-8, so the names are matched as strings before the one-byte
  // case at the end.
  if (name == "→") return KeyName::Right;
  if (name == "←") return KeyName::Left;
  if (name == "↑") return KeyName::Up;
  if (name == "↓") return KeyName::Down;
  if (name == wording.page_down) return KeyName::PageDown;
  if (name == "Tab") return KeyName::Tab;
  if (name == "Esc") return KeyName::Esc;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
  // return a Key. An unknown longer name is reported and then goes on as its first byte.
  EXPECT_EQ(name.size(), 1u) << name;
  return Key::Character(static_cast<std::uint8_t>(name[0]));
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream stream(text);
  // Reading with >> splits at any whitespace and never yields an empty word.
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// A row with every run of blanks as one, and none at the ends.
std::string Collapsed(const std::string& row) {
  std::string text;
  // For example "  -10      │  100" becomes "-10 │ 100", so the text may set its columns closer
  // together than the screen does.
  for (const std::string& word : Words(row)) text += (text.empty() ? "" : " ") + word;
  return text;
}

TEST_P(CalculText, EveryGraphAndTableExampleShowsWhatTheScreenShows) {
  // "    Befehl:   LINE", optionally "    Tasten:   KEYS", then the footer's
  // beginning ("    Fußzeile: ...") or rows ("    Zeile N:  ...", blanks
  // collapsed).
  const Wording& wording = GetParam();
  const std::vector<std::string> lines = Lines(ReadDescription(wording));
  const std::string indent(kExampleIndent);
  const std::string command = indent + wording.command;
  const std::string keys = indent + wording.keys;
  const std::string footer = indent + wording.footer;
  const std::string row = indent + wording.row;
  std::vector<std::string> examples;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(command, 0) != 0) continue;
    const std::string line = lines[i].substr(command.size());
    examples.push_back(line);
    HeadlessConsole h;
    h.console.SetLanguage(wording.language);
    h.platform.Type(line).Press(KeyName::Enter);
    // Walks through the lines that belong to this command, while i stays on the command for the
    // messages and the outer loop.
    std::size_t next = i + 1;
    // The line of keys is optional; without it the screen is checked as the command left it.
    if (next < lines.size() && lines[next].rfind(keys, 0) == 0) {
      for (const std::string& name : Words(lines[next].substr(keys.size()))) {
        h.platform.Press(ExampleKey(wording, name));
      }
      ++next;
    }
    // Runs once all keys are queued; the checks below then read the same final screen.
    h.Run(PocketCalculator);
    int checks = 0;
    for (; next < lines.size(); ++next, ++checks) {
      if (lines[next].rfind(footer, 0) == 0) {
        const std::string expected = lines[next].substr(footer.size());
        const std::string shown = RowText(h.Screen(), 25);
        // Position 1 skips the blank the footer starts with, which the label's padding replaces in
        // the text. Only as many bytes as the text quotes are compared, so a quote may stop early
        // but must start at the beginning.
        EXPECT_EQ(shown.substr(1, expected.size()), expected) << "line " << next + 1;
      } else if (lines[next].rfind(row, 0) == 0) {
        const std::string rest = lines[next].substr(row.size());
        // stoi stops at the colon: "3:  -1 │ undefined" gives row 3, and what follows the colon is
        // the expected row.
        const int number = std::stoi(rest);
        const std::string expected = Collapsed(rest.substr(rest.find(':') + 1));
        EXPECT_EQ(Collapsed(RowText(h.Screen(), number)), expected) << "line " << next + 1;
      } else {
        break;
      }
    }
    // A command with neither footer nor row below it would otherwise pass without having been
    // compared with anything. The break leaves before ++checks, so only real comparisons count.
    EXPECT_GT(checks, 0) << "line " << i + 1;
  }
  for (const char* topic : wording.graph_topics) {
    EXPECT_NE(std::find(examples.begin(), examples.end(), topic), examples.end()) << topic;
  }
}

TEST_P(CalculText, ClaimsInTheProseHold) {
  const Wording& wording = GetParam();
  const std::string text = ReadDescription(wording);
  // First the sentences must still stand in the text, byte for byte; the expectations below then
  // show that the calculator behaves as they say. Changing one side means checking the other.
  for (const char* claim : wording.claims) {
    EXPECT_NE(text.find(claim), std::string::npos) << claim;
  }
  // Fixes the language for the calls below. The :: is needed because the lambda's own name already
  // hides the function inside its initialiser.
  const auto Answer = [&](const std::string& line) { return ::Answer(wording.language, line); };
  // Nine characters are the two leading blanks and the digits the text quotes, "3.14159".
  EXPECT_EQ(Answer("pi").substr(0, 9), "  3.14159");
  EXPECT_EQ(Answer("e").substr(0, 9), "  2.71828");
  EXPECT_EQ(Answer("2^3^2"), Answer("2^(3^2)"));
  for (const char* thousand : {"1E3", "1e3", "1D3", "1d3"}) EXPECT_EQ(Answer(thousand), "  1000");
  EXPECT_EQ(Answer("sqrt(16)"), "  4");
  EXPECT_NE(Answer("sqrt 16").find(wording.column), std::string::npos);
  EXPECT_EQ(Answer(".5"), Answer("0.5"));
  // A double ends near 1.798E308, so 1.8D+308 already fails as a typed number. 1.79D+308 still
  // fits, but times 1.01 it is about 1.808E308 and fails as a result, with the other message.
  EXPECT_EQ(Answer("1.8D+308"), wording.number_too_large);
  EXPECT_EQ(Answer("1.79D+308"), "  1.79D+308");
  EXPECT_EQ(Answer("1.79D+308*1.01"), wording.result_too_large);
  // Measures the digits: two blanks, the decimal point and 15 digits put the "  =" of the fraction
  // at index 18.
  EXPECT_EQ(Answer("1/3").find("  ="), 2u + 1u + 15u);
  EXPECT_EQ(Answer("2*90°"), Answer("2*(90°)"));
  EXPECT_EQ(Answer("sin(30°)"), Answer("sin(30/180*pi)"));
  // 77 characters are the longest line accepted; the answer starts like a number in exponent form,
  // not like a message.
  EXPECT_EQ(Answer(std::string(77, '1')).substr(0, 4), "  1.");
}

TEST_P(CalculText, FitsEightyColumnsInCodePage437) {
  const std::vector<std::string> lines = Lines(ReadDescription(GetParam()));
  // Without this, a missing or nearly empty file would pass, as the loop would have little or
  // nothing to check.
  ASSERT_GT(lines.size(), 100u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool lossless = false;
    const std::string cp437 = Utf8ToCp437(lines[i], &lossless);
    EXPECT_TRUE(lossless) << "line " << i + 1;
    // Code page 437 has one byte per character, so the converted size is the width in columns. The
    // UTF-8 size would count a │ as three.
    EXPECT_LE(cp437.size(), 80u) << "line " << i + 1;
    // A tab is one byte but can fill several columns, which the size check cannot see.
    EXPECT_EQ(lines[i].find('\t'), std::string::npos) << "line " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CalculText, testing::Values(kGerman, kEnglish),
                         [](const testing::TestParamInfo<Wording>& param) {
                           // Names the runs German and English instead of 0 and 1. GoogleTest
                           // needs these names to be unique, so a third language would need its
                           // own branch.
                           return param.param.language == Language::German ? "German" : "English";
                         });

}  // namespace
