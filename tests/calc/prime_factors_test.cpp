#include "calc/prime_factors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/key.h"
#include "support/screen_dump.h"

namespace {

using Rows = std::vector<std::string>;

const Key kEsc = KeyName::Esc;
// The header bar with the date at column 70.
const std::string kTitle =
    std::string("   Primfaktorzerlegung einer Zahl im Bereich 1 ... 2 * 10^9                     ")
        .substr(0, 69) +
    "03.02.2024";
const std::string kRequest = " Gib die in Primfaktoren zu zerlegende Zahl ein:";
const std::string kLabel = " Die Primfaktorzelegung lautet:";
const std::string kRangeMessage = " Fehlerhafte Eingabe:  z < 1  oder  z > 2 000 000 000 !!! ";
const std::string kNotWholeMessage = " Fehlerhafte Eingabe:  z ist keine ganze Zahl !!! ";
const std::string kPrimeMessage =
    " z ist eine Primzahl und nur durch 1 und sich selbst teilbar !!! ";
const std::string kOneMessage = " z = 1 ist keine Primzahl und hat keine Primfaktoren !!! ";
const std::string kAgainHint = "│ Neue Berechnung: beliebige Taste │";

// --- An independent model of the calculation -------------------------------

std::int32_t RoundedRoot(std::int32_t n) {
  return static_cast<std::int32_t>(std::nearbyint(std::sqrt(static_cast<double>(n))));
}

// The candidate test word for word: every odd number from 3 to the rounded
// square root is tried.
bool LiterallyPasses(std::int32_t candidate) {
  if (candidate == 2) return true;
  bool passes = true;
  for (std::int32_t divisor = 3; divisor <= RoundedRoot(candidate); divisor += 2) {
    if (candidate % divisor == 0) passes = false;
  }
  return passes;
}

// Prime powers by plain division with 64-bit numbers.
std::vector<std::pair<std::int64_t, int>> PrimePowers(std::int64_t n) {
  std::vector<std::pair<std::int64_t, int>> powers;
  for (std::int64_t p = 2; p * p <= n; ++p) {
    int exponent = 0;
    for (; n % p == 0; n /= p) ++exponent;
    if (exponent > 0) powers.emplace_back(p, exponent);
  }
  if (n > 1) powers.emplace_back(n, 1);
  return powers;
}

// A number as the integer format prints it: sign position, digits, blank.
std::string Printed(std::int64_t n) {
  return " " + std::to_string(n) + " ";
}

// Row 19 from column 4 as printed (trailing blanks kept), or the prime
// message. Factors up to the rounded square root (2 is always tried) are
// found by the loop; one prime factor above it is printed after the loop.
std::string ExpectedLine(std::int32_t number) {
  if (number == 1) return kOneMessage;
  const std::int64_t tried_up_to = std::max(RoundedRoot(number), 2);
  std::string line;
  for (const auto& [p, exponent] : PrimePowers(number)) {
    if (p > tried_up_to) {
      if (line.empty()) return kPrimeMessage;
      line += "* " + Printed(p);
      continue;
    }
    line += line.empty() ? " z =" : "*";
    line += " " + Printed(p) + (exponent > 1 ? "^" + Printed(exponent) : "") + " ";
  }
  return line.empty() ? kPrimeMessage : line;
}

struct ModelUpdate {
  std::int32_t candidate;
  std::int16_t percent;
};

// The bar updates of one factorisation; `counter` is the update counter
// before and after it.
std::vector<ModelUpdate> ModelUpdates(std::int32_t number, std::int16_t& counter) {
  std::vector<ModelUpdate> updates;
  std::int32_t rest = number;
  for (std::int32_t index = 1; index <= RoundedRoot(number); ++index) {
    const std::int32_t candidate = index == 1 ? 2 : index;
    if (!LiterallyPasses(candidate)) continue;
    if (++counter > 7) {
      counter = 0;
      const double share = static_cast<double>(candidate) * candidate / number * 100;
      updates.push_back({candidate, static_cast<std::int16_t>(std::nearbyint(share))});
    }
    if (rest % candidate != 0) continue;
    while (rest % candidate == 0) rest /= candidate;
    if (rest == 1) break;
  }
  return updates;
}

// Green cells after each update: a fill never clears, 0 empties the bar.
std::vector<int> ExpectedBar(const std::vector<ModelUpdate>& updates) {
  std::vector<int> cells;
  int shown = 0;
  for (const ModelUpdate& update : updates) {
    const int share = std::min<int>(update.percent, 99);
    shown = share == 0 ? 0 : std::max(shown, share / 2 + 1);
    cells.push_back(shown);
  }
  return cells;
}

// --- The calculator on a platform that watches the bar ----------------------

// Green cells of the bar, or -1 when its two rows disagree.
int GreenCells(const TextScreen& screen) {
  int upper = 0;
  int lower = 0;
  for (int column = 14; column <= 63; ++column) {
    const Cell& u = screen.At(24, column);
    const Cell& l = screen.At(25, column);
    if (u.ch == 220 && u.Foreground() == 2 && u.Background() == 4) ++upper;
    if (l.ch == 223 && l.Foreground() == 2 && l.Background() == 4) ++lower;
  }
  return upper == lower ? upper : -1;
}

// Records the bar in the frame presented right after each empty poll (one
// per bar update), and the poll count and screen at each beep.
class WatchingPlatform : public HeadlessPlatform {
 public:
  struct Frame {
    int poll;
    int green;
  };
  struct Beep {
    int poll;
    TextScreen screen;
  };

  void Present(const TextScreen& screen, const CursorView& cursor) override {
    HeadlessPlatform::Present(screen, cursor);
    presented = screen;
    const bool bar_shown = screen.At(25, 14).ch == 223 && screen.At(25, 63).ch == 223;
    if (Polls() != last_poll_ && bar_shown) frames.push_back({Polls(), GreenCells(screen)});
    last_poll_ = Polls();
  }
  void Bell() override {
    HeadlessPlatform::Bell();
    beeps.push_back({Polls(), *model});
  }

  const TextScreen* model = nullptr;
  // The screen last shown: what the user sees while the program waits.
  TextScreen presented;
  std::vector<Frame> frames;
  std::vector<Beep> beeps;

 private:
  int last_poll_ = 0;
};

struct Calculator {
  WatchingPlatform platform;
  Console console{platform};

  Calculator() {
    platform.model = &console.Screen();
    // Room for the 1 250 empty polls of the longest calculation.
    platform.SetDryTime(2.0);
  }
  // Runs the calculator until it returns (false) or the script runs dry.
  bool RunUntilDry() {
    try {
      RunRoutine(console, PrimeFactors);
    } catch (const HeadlessPlatform::ScriptExhausted&) {
      return true;
    }
    return false;
  }
  // The green cells after each update whose poll lies in first..last.
  std::vector<int> Bar(int first, int last) const {
    std::vector<int> cells;
    for (const auto& frame : platform.frames) {
      if (frame.poll >= first && frame.poll <= last) cells.push_back(frame.green);
    }
    return cells;
  }
  const TextScreen& Screen() const { return console.Screen(); }
};

// The result rows of one pass, and the end of it: row 24 blanked, one beep
// sounded while row 25 still held the bar or nothing, then the dialog.
void ExpectResult(const Calculator& c, const std::string& label, const std::string& line) {
  const TextScreen& screen = c.Screen();
  EXPECT_EQ(RowText(screen, 18), label);
  EXPECT_EQ(RowColours(screen, 18), "0/7 x80");
  std::string shown = "   " + line;
  while (shown.back() == ' ') shown.pop_back();
  EXPECT_EQ(RowText(screen, 19), shown);
  EXPECT_EQ(RowColours(screen, 19), "0/7 x3, 15/2 x" + std::to_string(line.size()) + ", 0/7 x" +
                                        std::to_string(77 - line.size()));
  EXPECT_EQ(RowText(screen, 24), "");
  EXPECT_EQ(RowColours(screen, 24), "0/7 x80");
  EXPECT_EQ(Cells(screen, 25, 7, 42), kAgainHint);
  ASSERT_EQ(c.platform.beeps.size(), 1u);
  const TextScreen& at_beep = c.platform.beeps[0].screen;
  EXPECT_EQ(RowColours(at_beep, 24), "0/7 x80");
  EXPECT_EQ(Cells(at_beep, 25, 7, 42).find("Neue Berechnung"), std::string::npos);
}

// The screen of a new pass waiting for z.
void ExpectNewEntry(const TextScreen& screen) {
  Rows expected(25, "");
  expected[0] = kTitle;
  expected[5] = kRequest;
  expected[6] = "   z =?";
  EXPECT_EQ(RowTexts(screen, 1, 25), expected);
  EXPECT_EQ(RowColours(screen, 25), "0/7 x80");
}

TEST(PrimeFactorsTest, ScreenOf360) {
  Calculator c;
  c.platform.Type("360\r");
  ASSERT_TRUE(c.RunUntilDry());
  EXPECT_EQ(RowTexts(c.Screen(), 1, 19),
            (Rows{kTitle, "", "", "", "", kRequest, "   z =  360", "", "", "", "", "", "", "", "",
                  "", "", kLabel, "    z =  2 ^ 3  *  3 ^ 2  *  5"}));
  EXPECT_EQ(RowColours(c.Screen(), 1), "15/4 x80");
  EXPECT_EQ(RowColours(c.Screen(), 6), "0/7 x80");
  EXPECT_EQ(RowColours(c.Screen(), 19), "0/7 x3, 15/2 x29, 0/7 x48");
}

// A decimal comma on the main row is trapped, not lost without a word: the
// bell rings and row 25 tells how decimals are written until the next key;
// the digits alone are the number, as before.
TEST(PrimeFactorsTest, TrappedCommaRingsAndShowsTheHintUntilTheNextKey) {
  const std::string hint =
      std::string(12, ' ') + "│ Komma: Dezimalzahlen mit Punkt schreiben, z. B. 12.5 │";
  {
    Calculator c;
    c.platform.Type("12,");
    ASSERT_TRUE(c.RunUntilDry());
    ASSERT_EQ(c.platform.beeps.size(), 1u);
    EXPECT_EQ(RowText(c.platform.beeps[0].screen, 25), hint);  // shown before the bell
    // Shown while the field waits for the next key.
    EXPECT_EQ(RowText(c.platform.presented, 25), hint);
    EXPECT_EQ(RowColours(c.platform.presented, 25), "15/4 x80");
    EXPECT_EQ(RowText(c.platform.presented, 7), "   z =? 12");
  }
  {
    Calculator c;
    c.platform.Type("12,5");
    ASSERT_TRUE(c.RunUntilDry());
    EXPECT_EQ(c.platform.beeps.size(), 1u);
    EXPECT_EQ(RowText(c.platform.presented, 25), "");
    EXPECT_EQ(RowColours(c.platform.presented, 25), "0/7 x80");
    EXPECT_EQ(RowText(c.platform.presented, 7), "   z =? 125");
  }
  {
    Calculator c;
    c.platform.Type("12,5\r");
    ASSERT_TRUE(c.RunUntilDry());
    EXPECT_EQ(RowText(c.Screen(), 7), "   z =  125");
    EXPECT_EQ(RowText(c.Screen(), 19), "    z =  5 ^ 3");
    ASSERT_EQ(c.platform.beeps.size(), 2u);  // the comma's, then the result's
    EXPECT_EQ(RowText(c.platform.beeps[0].screen, 25), hint);
    EXPECT_NE(RowText(c.platform.beeps[1].screen, 25), hint);
  }
}

TEST(PrimeFactorsTest, ResultRows) {
  struct Case {
    std::string entry;
    std::int32_t number;  // 0: the error message
  };
  const std::string rejected(80, '7');  // runs past the end of row 7
  const Case cases[] = {
      {"1", 1},
      {"2", 2},
      {"3", 3},
      {"4", 4},
      {"5", 5},
      {"7", 7},
      {"49", 49},
      {"360", 360},
      {"1338557220", 1'338'557'220},
      {"2000000000", 2'000'000'000},
      {"1999999874", 1'999'999'874},
      {"1999999973", 1'999'999'973},
      {"0", 0},
      {"0.6", 0},
      {"-5", 0},
      {"2000000000.4", 0},
      {"5E9", 0},
      {"1E400", 0},
      {rejected, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    Calculator c;
    c.platform.Type(k.entry + "\r");
    ASSERT_TRUE(c.RunUntilDry());
    if (k.number == 0) {
      ExpectResult(c, "", kRangeMessage);
      continue;
    }
    const std::string line = ExpectedLine(k.number);
    ExpectResult(c, line == kPrimeMessage || line == kOneMessage ? "" : kLabel, line);
  }
}

// 1 is no prime: its own message, and no factorisation with a bar.
TEST(PrimeFactorsTest, OneIsNoPrimeAndGetsNoBar) {
  ASSERT_EQ(kOneMessage.size(), 57u);
  for (const char* entry : {"1", "1.000", "&H1"}) {
    SCOPED_TRACE(entry);
    Calculator c;
    c.platform.Type(std::string(entry) + "\r");
    ASSERT_TRUE(c.RunUntilDry());
    EXPECT_EQ(RowText(c.Screen(), 19),
              "    z = 1 ist keine Primzahl und hat keine Primfaktoren !!!");
    EXPECT_EQ(RowColours(c.Screen(), 19), "0/7 x3, 15/2 x57, 0/7 x20");
    EXPECT_EQ(RowText(c.Screen(), 18), "");
    ASSERT_EQ(c.platform.beeps.size(), 1u);
    // At the beep the bar would still stand in row 25.
    EXPECT_EQ(RowText(c.platform.beeps[0].screen, 25), "");
    EXPECT_EQ(RowColours(c.platform.beeps[0].screen, 25), "0/7 x80");
  }
}

// The range check comes first, on the unrounded entry; then only whole
// numbers are factorised. Both messages end the pass like a result.
TEST(PrimeFactorsTest, EntriesThatAreNoWholeNumbers) {
  ASSERT_EQ(kNotWholeMessage.size(), 50u);
  struct Case {
    std::string entry;
    std::string message;
  };
  const Case cases[] = {
      {"12.5", kNotWholeMessage},
      {"1.4", kNotWholeMessage},
      {"10.5", kNotWholeMessage},
      {"2.5", kNotWholeMessage},
      {"1999999999.5", kNotWholeMessage},
      {"2000000000.4", kRangeMessage},
      {"0.6", kRangeMessage},
      {"360", ExpectedLine(360)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    Calculator c;
    c.platform.Type(k.entry + "\r");
    ASSERT_TRUE(c.RunUntilDry());
    ExpectResult(c, k.entry == "360" ? kLabel : "", k.message);
  }
}

TEST(PrimeFactorsTest, ExpectedLinesFollowTheItems) {
  // The model above against lines written out by hand.
  EXPECT_EQ(ExpectedLine(360), " z =  2 ^ 3  *  3 ^ 2  *  5  ");
  EXPECT_EQ(ExpectedLine(1'999'999'874), " z =  2  *  999999937 ");
  EXPECT_EQ(ExpectedLine(2'000'000'000), " z =  2 ^ 10  *  5 ^ 9  ");
  EXPECT_EQ(ExpectedLine(10), " z =  2  *  5 ");
  EXPECT_EQ(ExpectedLine(1), kOneMessage);
  EXPECT_EQ(ExpectedLine(2), " z =  2  ");
  // The longest line of any admissible z ends at column 73.
  EXPECT_EQ(ExpectedLine(1'338'557'220).size(), 70u);
}

TEST(PrimeFactorsTest, CandidateTestMatchesTheLiteralDefinition) {
  const CandidateTest test(44'721);
  int mismatches = 0;
  int passing_indices = 0;
  for (std::int32_t index = 1; index <= 44'721; ++index) {
    const std::int32_t candidate = index == 1 ? 2 : index;
    const bool literal = LiterallyPasses(candidate);
    if (test.Passes(candidate) != literal && ++mismatches <= 10) {
      ADD_FAILURE() << "candidate " << candidate << ": literal " << literal;
    }
    passing_indices += literal ? 1 : 0;
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(passing_indices, 10'006);
  // Tables for small limits still hold candidate 2.
  for (std::int32_t limit : {1, 2, 3, 30}) {
    const CandidateTest small(limit);
    for (std::int32_t candidate = 2; candidate <= std::max(limit, 2); ++candidate) {
      EXPECT_EQ(small.Passes(candidate), LiterallyPasses(candidate)) << limit << " " << candidate;
    }
  }
}

TEST(PrimeFactorsTest, BarMovesForTheLargestPrime) {
  std::int16_t counter = 0;
  const std::vector<ModelUpdate> model = ModelUpdates(1'999'999'973, counter);
  ASSERT_EQ(model.size(), 1250u);
  const auto first_green =
      std::find_if(model.begin(), model.end(), [](const ModelUpdate& u) { return u.percent >= 1; });
  const auto first_full = std::find_if(model.begin(), model.end(),
                                       [](const ModelUpdate& u) { return u.percent >= 98; });
  EXPECT_EQ(first_green->candidate, 3163);
  EXPECT_EQ(first_green->percent, 1);
  EXPECT_EQ(first_full->candidate, 44'179);
  EXPECT_EQ(first_full->percent, 98);

  Calculator c;
  c.platform.Type("1999999973\r");
  ASSERT_TRUE(c.RunUntilDry());
  ASSERT_EQ(c.platform.beeps.size(), 1u);
  EXPECT_EQ(c.platform.beeps[0].poll, 1250);
  const std::vector<int> bar = c.Bar(1, 1250);
  EXPECT_EQ(bar, ExpectedBar(model));
  ASSERT_EQ(bar.size(), 1250u);
  const auto green_at = static_cast<std::size_t>(first_green - model.begin());
  const auto full_at = static_cast<std::size_t>(first_full - model.begin());
  EXPECT_EQ(bar[green_at - 1], 0);
  EXPECT_EQ(bar[green_at], 1);
  EXPECT_EQ(bar[full_at - 1], 49);
  EXPECT_EQ(bar[full_at], 50);
  ExpectResult(c, "", kPrimeMessage);
}

TEST(PrimeFactorsTest, EscAtAnUpdateStartsANewPass) {
  struct Case {
    const char* what;
    std::vector<Key> keys_before_esc;  // typed ahead after Enter
    int esc_at_poll;                   // 0: the Esc is typed ahead too
    int expected_polls;
  };
  const Case cases[] = {
      {"typed ahead", {}, 0, 1},
      {"three keys typed before it", {Key::Character('a'), Key::Character(' '), KeyName::Up}, 0, 4},
      {"at update 700", {}, 700, 700},
      {"at the last update", {}, 1250, 1250},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Calculator c;
    c.platform.Type("1999999973\r");
    for (const Key& key : k.keys_before_esc) c.platform.Press(key);
    if (k.esc_at_poll == 0) {
      c.platform.Press(kEsc);
    } else {
      c.platform.KeyAtPoll(k.esc_at_poll, kEsc);
    }
    ASSERT_TRUE(c.RunUntilDry());
    EXPECT_EQ(c.platform.Polls(), k.expected_polls);
    EXPECT_TRUE(c.platform.beeps.empty());
    ExpectNewEntry(c.Screen());
  }
}

TEST(PrimeFactorsTest, UpdateCounterCarriesOverToTheNextPass) {
  std::int16_t counter = 0;
  ModelUpdates(360, counter);
  ASSERT_EQ(counter, 5);
  const std::vector<ModelUpdate> model = ModelUpdates(1'999'999'973, counter);
  ASSERT_EQ(model.size(), 1251u);
  EXPECT_EQ(model.front().candidate, 3);

  Calculator c;
  c.platform.Type("360\r").Type("x").Type("1999999973\r");
  ASSERT_TRUE(c.RunUntilDry());
  ASSERT_EQ(c.platform.beeps.size(), 2u);
  EXPECT_EQ(c.platform.beeps[0].poll, 0);
  // Poll 1 was the dialog's, which took the "x".
  EXPECT_EQ(c.platform.beeps[1].poll, 1 + 1251);
  EXPECT_EQ(c.Bar(2, 1252), ExpectedBar(model));
}

TEST(PrimeFactorsTest, UpdateAtCandidateTwoForTwoShowsTheFullBar) {
  std::int16_t counter = 0;
  ModelUpdates(49, counter);
  ASSERT_EQ(counter, 7);
  const std::vector<ModelUpdate> model = ModelUpdates(2, counter);
  ASSERT_EQ(model.size(), 1u);
  EXPECT_EQ(model[0].candidate, 2);
  EXPECT_EQ(model[0].percent, 200);

  Calculator c;
  c.platform.Type("49\r").Type("x").Type("2\r");
  ASSERT_TRUE(c.RunUntilDry());
  ASSERT_EQ(c.platform.beeps.size(), 2u);
  EXPECT_EQ(c.platform.beeps[1].poll, 2);
  EXPECT_EQ(c.Bar(2, 2), (std::vector<int>{50}));
  EXPECT_EQ(RowText(c.Screen(), 19), "    z =  2");
  EXPECT_EQ(RowText(c.Screen(), 18), kLabel);
}

TEST(PrimeFactorsTest, CounterStartsAtZeroOnEachCallFromTheMenu) {
  Calculator c;
  c.platform.Type("49\r").Press(kEsc);
  ASSERT_FALSE(c.RunUntilDry());
  // Counter 7 from 49 would make the first candidate of 1 an update.
  c.platform.Type("1\r");
  ASSERT_TRUE(c.RunUntilDry());
  EXPECT_TRUE(c.platform.frames.empty());
  EXPECT_EQ(c.platform.beeps.size(), 2u);
}

}  // namespace
