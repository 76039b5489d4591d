// The rules of divisibility texts, German and English: every worked example
// checked against the rule it illustrates and against plain % arithmetic,
// every equation and every "... ist (nicht) durch ... teilbar" ("... is (not)
// divisible by ...") in it true, and every line fits the viewer's 80 columns
// in code page 437.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

// How a text words what the checks read: each pattern's groups as in the
// German text's.
struct Wording {
  const char* file;
  // The number lands in group 1 or group 2 depending on the word order, so the reader must test
  // which one matched; negation and divisor are groups 3 and 4 either way.
  const char* claim;        // (n) ist | ist (n), (nicht), (divisor)
  const char* heading;      // (divisor)
  const char* example;      // (n)
  const char* conclusion;   // (n), (nicht), (divisor)
  const char* last_digit;   // (digit)
  const char* last_digits;  // (zwei|drei), (number)
  const char* two;          // the word for two in last_digits
  // Group 1 is optional: without it the sum belongs to the example being worked.
  const char* digit_sum;    // (of n) or the example's, (terms)
  const char* alternating;  // (terms)
};

const Wording kGerman{
    "teilbar.txt",
    R"((?:(\d+) ist|ist (\d+)) (nicht )?durch (\d+) teilbar)",
    R"(^(?:Teilbar durch|Und die) (\d+)\??$)",
    R"(^  Beispiel: (\d+)$)",
    R"(Also ist (\d+) (nicht )?durch (\d+) teilbar)",
    R"(letzte Ziffer ist (\d+))",
    R"(letzten (zwei|drei) Ziffern bilden die Zahl (\d+))",
    "zwei",
    R"(Quersumme(?: von (\d+) ist|:) ([-+·0-9 ]+) = \d+)",
    R"(Wechselsumme von rechts: ([-+0-9 ]+) = \d+)",
};

// The tests read matches by group index, so every pattern needs the same groups in the same order
// as its German counterpart.
const Wording kEnglish{
    "teilbar-en.txt",
    R"((?:(\d+) is|is (\d+)) (not )?divisible by (\d+))",
    R"(^(?:Divisible by|And what about) (\d+)\??$)",
    R"(^  Example: (\d+)$)",
    R"(So (\d+) is (not )?divisible by (\d+))",
    R"(last digit is (\d+))",
    R"(last (two|three) digits make the number (\d+))",
    "two",
    R"([Dd]igit sum(?: of (\d+) is|:) ([-+·0-9 ]+) = \d+)",
    R"(Alternating sum from the right: ([-+0-9 ]+) = \d+)",
};

class TeilbarText : public testing::TestWithParam<Wording> {};

// A file that cannot be opened gives no lines rather than an error; the tests' minimum counts of
// lines, equations, claims and examples turn that into a failure.
std::vector<std::string> Lines(const Wording& wording) {
  std::ifstream file(std::string(ZAHLWERK_SOURCE_DIR "/data/") + wording.file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Most significant digit first, 0 giving {0}. Meant for n >= 0: the minus sign of -1 would come
// out as a "digit" of -3.
std::vector<long> Digits(long n) {
  std::vector<long> digits;
  for (const char c : std::to_string(n)) digits.push_back(c - '0');
  return digits;
}

long DigitSum(long n) {
  long sum = 0;
  for (long d : Digits(n)) sum += d;
  return sum;
}

// The rule of the text, applied as a pupil would.
bool RuleSaysDivisible(long n, long divisor) {
  // Taken before case 7 changes n; for 1375 they are 5, 75 and 375.
  const long last = n % 10, last2 = n % 100, last3 = n % 1000;
  switch (divisor) {
    case 2:
      return last % 2 == 0;
    case 3:
      return DigitSum(n) % 3 == 0;
    case 4:
      return last2 % 4 == 0;
    case 5:
      return last == 0 || last == 5;
    case 6:
      return last % 2 == 0 && DigitSum(n) % 3 == 0;
    // Drops the last digit and subtracts it twice, which keeps divisibility by 7 because 10a + b =
    // 10(a - 2b) + 21b. 343 becomes 34 - 6 = 28 and stops; 77 becomes 7 - 14 = -7, and a negative
    // multiple still leaves remainder 0.
    case 7:
      while (n >= 70) n = n / 10 - 2 * (n % 10);
      return n % 7 == 0;
    case 8:
      return last3 % 8 == 0;
    case 9:
      return DigitSum(n) % 9 == 0;
    case 10:
      return last == 0;
    // Signs alternate from the rightmost digit, which counts as plus: 209 gives 9 - 0 + 2 = 11, so
    // it is divisible.
    case 11: {
      long alternating = 0, sign = 1;
      for (long m = n; m > 0; m /= 10, sign = -sign) alternating += sign * (m % 10);
      return alternating % 11 == 0;
    }
    // 3 and 4 share no factor, so passing both rules is the same as being divisible by 12.
    case 12:
      return DigitSum(n) % 3 == 0 && last2 % 4 == 0;
    case 25:
      return last2 == 0 || last2 == 25 || last2 == 50 || last2 == 75;
  }
  ADD_FAILURE() << "no rule for " << divisor;
  return false;
}

// The numbers of an expression like "8 - 1 + 8" with their signs, and its value
// ("·" binds before + and -).
struct Terms {
  // Factors after "·" are listed here too but add no entry to signs, so the two vectors line up by
  // index only in expressions without products.
  std::vector<long> numbers;
  std::vector<char> signs;  // '+' or '-' before each number; the first is '+'
  long value = 0;
};

// Holds each product back until the next sign or the end shows that it is complete. "34 - 2 · 3"
// adds 34 at the minus, builds 2 · 3 = 6, then subtracts it: value 28, numbers {34, 2, 3}, signs
// {+, -}. Converting to code page 437 first makes the middle dot a single byte to compare with.
Terms Evaluate(const std::string& expression) {
  Terms terms;
  std::istringstream in(Utf8ToCp437(expression));
  long product = 0;
  char sign = '+';
  for (std::string token; in >> token;) {
    if (token == "+" || token == "-") {
      terms.value += sign == '+' ? product : -product;
      sign = token[0];
    } else if (token == "\xFA") {  // the middle dot
      long factor = 0;
      in >> factor;
      product *= factor;
      terms.numbers.push_back(factor);
    } else {
      product = std::stol(token);
      terms.numbers.push_back(product);
      terms.signs.push_back(sign);
    }
  }
  // No sign follows the last product, so it is added in here.
  terms.value += sign == '+' ? product : -product;
  return terms;
}

TEST_P(TeilbarText, LinesFitTheViewerAndHaveGlyphs) {
  const std::vector<std::string> lines = Lines(GetParam());
  ASSERT_GT(lines.size(), 100u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bool lossless = false;
    const std::string bytes = Utf8ToCp437(lines[i], &lossless);
    EXPECT_TRUE(lossless) << "line " << i + 1;
    // One byte is one column in code page 437; the UTF-8 length would count an umlaut twice.
    EXPECT_LE(bytes.size(), 80u) << "line " << i + 1;
    // A tab is one byte but can take several columns, which would defeat the length check.
    EXPECT_EQ(lines[i].find('\t'), std::string::npos) << "line " << i + 1;
  }
}

TEST_P(TeilbarText, EveryEquationAndEveryClaimHolds) {
  // An equation: numbers joined by + - · and at least one "=".
  const std::regex equation(R"(\d+(?: (?:[-+]|·) \d+)*(?: = \d+(?: (?:[-+]|·) \d+)*)+)");
  const std::regex claim(GetParam().claim);
  std::string text;
  int equations = 0, claims = 0;
  for (const std::string& line : Lines(GetParam())) {
    for (std::sregex_iterator it(line.begin(), line.end(), equation), end; it != end; ++it) {
      const std::string found = it->str();
      if (found.find(" = ") == std::string::npos) continue;
      std::vector<long> values;
      // Cuts the chain at each " = " and evaluates every side: "34 - 2 · 3 = 34 - 6 = 28" gives 28
      // three times. After the last side eq is npos, which also ends the loop.
      for (std::size_t start = 0, eq; start != std::string::npos;
           start = eq == std::string::npos ? eq : eq + 3) {
        eq = found.find(" = ", start);
        values.push_back(Evaluate(found.substr(start, eq - start)).value);
      }
      for (long value : values) EXPECT_EQ(value, values.front()) << found;
      ++equations;
    }
    text += line + " ";
  }
  // Claims may run over a line end.
  text = std::regex_replace(text, std::regex(" +"), " ");
  for (std::sregex_iterator it(text.begin(), text.end(), claim), end; it != end; ++it) {
    const long n = std::stol((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    const long divisor = std::stol((*it)[4].str());
    // Group 3 matches only when the claim is negated, so a match must go with a remainder.
    EXPECT_EQ(n % divisor == 0, !(*it)[3].matched) << it->str();
    ++claims;
  }
  // Without these minimums, a pattern that no longer fits the text would match nothing and the
  // test would pass.
  EXPECT_GT(equations, 30);
  EXPECT_GT(claims, 40);
}

// Walks the text as a small state machine: a heading sets the divisor, an example line sets the
// number, and the lines after it are checked against that number until a conclusion closes the
// example. A new heading or example while one is still open is a failure.
TEST_P(TeilbarText, EveryExampleFollowsItsRule) {
  const Wording& wording = GetParam();
  const std::regex heading(wording.heading);
  const std::regex example(wording.example);
  const std::regex conclusion(wording.conclusion);
  const std::regex last_digit(wording.last_digit);
  const std::regex last_digits(wording.last_digits);
  const std::regex digit_sum(wording.digit_sum);
  const std::regex alternating(wording.alternating);
  // Serves both languages, as the step is written in figures only.
  const std::regex seven_step(R"(^  (\d+) - 2 · (\d+) = (\d+))");

  std::optional<long> divisor, number, seven_value;
  bool concluded = true;
  std::map<long, int> examples;  // per divisor
  std::smatch m;
  for (const std::string& line : Lines(wording)) {
    if (std::regex_search(line, m, heading)) {
      EXPECT_TRUE(concluded) << "example " << number.value_or(0) << " has no conclusion";
      divisor = std::stol(m[1].str());
      // Lines between this heading and its first example must not be checked against the previous
      // example's number.
      number.reset();
    } else if (std::regex_search(line, m, example)) {
      EXPECT_TRUE(concluded) << "example " << number.value_or(0) << " has no conclusion";
      ASSERT_TRUE(divisor) << line;
      number = seven_value = std::stol(m[1].str());
      concluded = false;
      ++examples[*divisor];
    }
    // Stands before the check for an open example because a digit sum that names its own number
    // may appear outside one. The short form there falls back to -1, whose digits match no
    // ordinary sum, and so fails.
    if (std::regex_search(line, m, digit_sum)) {
      const long of = m[1].matched ? std::stol(m[1].str()) : number.value_or(-1);
      EXPECT_EQ(Evaluate(m[2].str()).numbers, Digits(of)) << line;
    }
    if (!number) continue;
    const long n = *number;
    if (std::regex_search(line, m, last_digit)) {
      EXPECT_EQ(std::stol(m[1].str()), n % 10) << line;
    }
    if (std::regex_search(line, m, last_digits)) {
      // Any word other than the one for two means three digits, hence the remainder by 1000.
      EXPECT_EQ(std::stol(m[2].str()), n % (m[1].str() == wording.two ? 100 : 1000)) << line;
    }
    if (std::regex_search(line, m, alternating)) {
      const Terms terms = Evaluate(m[1].str());
      std::vector<long> reversed = Digits(n);
      std::reverse(reversed.begin(), reversed.end());
      EXPECT_EQ(terms.numbers, reversed) << line;
      for (std::size_t i = 0; i < terms.signs.size(); ++i) {
        EXPECT_EQ(terms.signs[i], i % 2 == 0 ? '+' : '-') << line;
      }
    }
    if (std::regex_search(line, m, seven_step)) {
      // Putting the digit back must give the value the previous step ended with: in "34 - 2 · 3 =
      // 28", 34 and 3 make 343. The arithmetic of the step itself is covered by the equation test.
      EXPECT_EQ(std::stol(m[1].str()) * 10 + std::stol(m[2].str()), *seven_value) << line;
      seven_value = std::stol(m[3].str());
    }
    if (std::regex_search(line, m, conclusion)) {
      EXPECT_EQ(std::stol(m[1].str()), n) << line;
      EXPECT_EQ(std::stol(m[3].str()), *divisor) << line;
      const bool divisible = !m[2].matched;
      EXPECT_EQ(divisible, n % *divisor == 0) << line;
      // Checked besides plain % so that the rule as taught, not just the result, is shown to reach
      // the stated conclusion.
      EXPECT_EQ(divisible, RuleSaysDivisible(n, *divisor)) << line;
      concluded = true;
    }
  }
  // The last example has no later heading or example to notice a missing conclusion.
  EXPECT_TRUE(concluded);
  for (long d : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 25}) {
    EXPECT_GE(examples[d], 1) << "no worked example for " << d;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TeilbarText, testing::Values(kGerman, kEnglish),
                         [](const testing::TestParamInfo<Wording>& param) {
                           // The names go by position, so they depend on kGerman coming first in
                           // the values above.
                           return param.index == 0 ? "German" : "English";
                         });

}  // namespace
