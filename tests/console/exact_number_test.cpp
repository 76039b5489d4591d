#include "console/exact_number.h"

#include <gtest/gtest.h>

#include <compare>
#include <string>

#include "console/number_format.h"

namespace {

using boost::multiprecision::cpp_int;

ExactNumber Ratio(long long numerator, long long denominator) {
  return ExactNumber(Rational(cpp_int(numerator), cpp_int(denominator)));
}

ExactNumber PowerOfTen(int exponent) {
  const cpp_int ten_to = boost::multiprecision::pow(
      cpp_int(10), static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
  return ExactNumber(exponent < 0 ? Rational(cpp_int(1), ten_to) : Rational(ten_to));
}

const ExactNumber kInf = ExactNumber::Infinity(false);
const ExactNumber kMinusInf = ExactNumber::Infinity(true);
const ExactNumber kNaN = ExactNumber::NotANumber();

enum class Op { Plus, Minus, Times, Over, Negate, Compare };

// What a row gives: the result as the calculators show it, or for Compare
// how a stands to b ("<", "=", ">", "unordered").
std::string Outcome(const ExactNumber& a, Op op, const ExactNumber& b) {
  switch (op) {
    case Op::Plus:
      return FormatNumber(a + b);
    case Op::Minus:
      return FormatNumber(a - b);
    case Op::Times:
      return FormatNumber(a * b);
    case Op::Over:
      return FormatNumber(a / b);
    case Op::Negate:
      return FormatNumber(-a);
    case Op::Compare:
      break;
  }
  const std::partial_ordering order = a <=> b;
  if (order == std::partial_ordering::less) return "<";
  if (order == std::partial_ordering::greater) return ">";
  if (order == std::partial_ordering::equivalent) return "=";
  return "unordered";
}

// Every operator agrees with <=>, and b against a is the mirror image.
void ExpectComparisonsAgree(const ExactNumber& a, const ExactNumber& b, const std::string& order,
                            const char* name) {
  EXPECT_EQ(a == b, order == "=") << name;
  EXPECT_EQ(a != b, order != "=") << name;
  EXPECT_EQ(a < b, order == "<") << name;
  EXPECT_EQ(a <= b, order == "<" || order == "=") << name;
  EXPECT_EQ(a > b, order == ">") << name;
  EXPECT_EQ(a >= b, order == ">" || order == "=") << name;
  const std::string mirrored = order == "<" ? ">" : order == ">" ? "<" : order;
  EXPECT_EQ(Outcome(b, Op::Compare, a), mirrored) << name << ", swapped";
}

// The rules of the exact values: rationals computed exactly, infinities and
// the indefinite NaN as in floating point, and one rounding when shown (16
// digits, a 5 at the 17th rounds away from zero; " 1.#INF", "-1.#INF",
// "-1.#IND" for the values beyond the rationals).
TEST(ExactNumber, ArithmeticAndComparisonsFollowTheirRules) {
  struct Case {
    const char* name;
    ExactNumber a;
    Op op;
    ExactNumber b;
    const char* outcome;
  };
  const Case cases[] = {
      // Infinities absorb finite values; opposite ones cancel to NaN.
      {"inf + 1", kInf, Op::Plus, 1, " 1.#INF"},
      {"1 + -inf", 1, Op::Plus, kMinusInf, "-1.#INF"},
      {"inf + inf", kInf, Op::Plus, kInf, " 1.#INF"},
      {"-inf - inf", kMinusInf, Op::Minus, kInf, "-1.#INF"},
      {"inf - -inf", kInf, Op::Minus, kMinusInf, " 1.#INF"},
      {"inf - inf", kInf, Op::Minus, kInf, "-1.#IND"},
      {"-inf + inf", kMinusInf, Op::Plus, kInf, "-1.#IND"},
      {"1E+400 - inf", PowerOfTen(400), Op::Minus, kInf, "-1.#INF"},
      // NaN spreads through every operation.
      {"NaN + 1", kNaN, Op::Plus, 1, "-1.#IND"},
      {"1 - NaN", 1, Op::Minus, kNaN, "-1.#IND"},
      {"NaN + inf", kNaN, Op::Plus, kInf, "-1.#IND"},
      {"NaN * 0", kNaN, Op::Times, 0, "-1.#IND"},
      {"0 / NaN", 0, Op::Over, kNaN, "-1.#IND"},
      {"-NaN", kNaN, Op::Negate, 0, "-1.#IND"},
      // Products: the signs multiply; 0 times an infinity is NaN.
      {"0 * inf", 0, Op::Times, kInf, "-1.#IND"},
      {"-inf * 0", kMinusInf, Op::Times, 0, "-1.#IND"},
      {"inf * -2", kInf, Op::Times, -2, "-1.#INF"},
      {"-inf * -inf", kMinusInf, Op::Times, kMinusInf, " 1.#INF"},
      {"1E-400 * inf", PowerOfTen(-400), Op::Times, kInf, " 1.#INF"},
      {"-inf", kInf, Op::Negate, 0, "-1.#INF"},
      {"--inf", kMinusInf, Op::Negate, 0, " 1.#INF"},
      // Division by 0 gives the dividend's infinity, 0 / 0 NaN; never an error.
      {"5 / 0", 5, Op::Over, 0, " 1.#INF"},
      {"-5 / 0", -5, Op::Over, 0, "-1.#INF"},
      {"1E-400 / 0", PowerOfTen(-400), Op::Over, 0, " 1.#INF"},
      {"0 / 0", 0, Op::Over, 0, "-1.#IND"},
      {"inf / 0", kInf, Op::Over, 0, " 1.#INF"},
      {"-inf / 0", kMinusInf, Op::Over, 0, "-1.#INF"},
      {"NaN / 0", kNaN, Op::Over, 0, "-1.#IND"},
      // Division by an infinity.
      {"7 / inf", 7, Op::Over, kInf, " 0"},
      {"-7 / inf", -7, Op::Over, kInf, " 0"},
      {"0 / -inf", 0, Op::Over, kMinusInf, " 0"},
      {"inf / inf", kInf, Op::Over, kInf, "-1.#IND"},
      {"-inf / 2", kMinusInf, Op::Over, 2, "-1.#INF"},
      {"inf / -1/3", kInf, Op::Over, Ratio(-1, 3), "-1.#INF"},
      // Exact results, rounded once when shown.
      {"0 - 8.7", 0, Op::Minus, Ratio(87, 10), "-8.7"},
      {"1/3 + 1/3", Ratio(1, 3), Op::Plus, Ratio(1, 3), " .6666666666666667"},
      {"2^53 + 1", 9007199254740992LL, Op::Plus, 1, " 9007199254740993"},
      {"1E+400 * 1E-400", PowerOfTen(400), Op::Times, PowerOfTen(-400), " 1"},
      {"1E+400 / 3", PowerOfTen(400), Op::Over, 3, " 3.333333333333333D+399"},
      // A 5 at the 17th digit with nothing behind it rounds away from zero,
      // where a double would round to the even digit.
      {"1234567890123456 + 1/2", 1234567890123456LL, Op::Plus, Ratio(1, 2), " 1234567890123457"},
      {"-1234567890123456 - 1/2", -1234567890123456LL, Op::Minus, Ratio(1, 2), "-1234567890123457"},
      {"1234567890123456 + 49/100", 1234567890123456LL, Op::Plus, Ratio(49, 100),
       " 1234567890123456"},
      {"1E+16 - 1/2", PowerOfTen(16), Op::Minus, Ratio(1, 2), " 1D+16"},
      {"1/2 - 1E+16", Ratio(1, 2), Op::Minus, PowerOfTen(16), "-1D+16"},
      {"1E-20 * 12345678901234565", PowerOfTen(-20), Op::Times, 12345678901234565LL,
       " 1.234567890123457D-04"},
      // Comparisons are exact; NaN is unordered, even against itself.
      {"0.1 + 0.2 against 0.3", Ratio(1, 10) + Ratio(2, 10), Op::Compare, Ratio(3, 10), "="},
      {"1/3 * 3 against 1", Ratio(1, 3) * 3, Op::Compare, 1, "="},
      {"1/3 against .333333333333333333", Ratio(1, 3), Op::Compare,
       Ratio(333333333333333333LL, 1000000000000000000LL), ">"},
      {"2^53 + 1 against 2^53", ExactNumber(9007199254740992LL) + 1, Op::Compare,
       9007199254740992LL, ">"},
      {"-0 against 0", ExactNumber::FromDouble(-0.0), Op::Compare, 0, "="},
      {"inf against 1E+400", kInf, Op::Compare, PowerOfTen(400), ">"},
      {"-inf against -1E+400", kMinusInf, Op::Compare, -PowerOfTen(400), "<"},
      {"-inf against inf", kMinusInf, Op::Compare, kInf, "<"},
      {"inf against inf", kInf, Op::Compare, kInf, "="},
      {"NaN against 1", kNaN, Op::Compare, 1, "unordered"},
      {"NaN against inf", kNaN, Op::Compare, kInf, "unordered"},
      {"NaN against NaN", kNaN, Op::Compare, kNaN, "unordered"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Outcome(c.a, c.op, c.b), c.outcome) << c.name;
    if (c.op == Op::Compare) ExpectComparisonsAgree(c.a, c.b, c.outcome, c.name);
  }
}

}  // namespace
