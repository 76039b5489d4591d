#include "console/number_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "console/float_text.h"
#include "support/exact_number_printer.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
  std::string text;
  double value;
};

TEST(TextToNumber, ConvertsTypedTexts) {
  const Case cases[] = {
      // decimal forms
      {"3.5", 3.5},
      {"3.5E2", 350},
      {"3.5d2", 350},
      {"3.5e+2", 350},
      {"5D-1", 0.5},
      {".5", 0.5},
      {"12E", 12},
      {"12e-", 12},
      {"1.5.3", 1.5},
      {"- 7", -7},
      {"- 3 . 5", -3.5},
      {"1 000", 1000},
      {" \t\n\r4 2", 42},
      {"1 E 2", 100},
      {"+8", 8},
      {"12%", 12},
      {"12&", 12},
      {"12&H1F", 12},
      // no digits
      {"", 0},
      {"x5", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"E5", 0},
      {"+-3", 0},
      // signed zero
      {"-0", -0.0},
      {"-0.000", -0.0},
      {"0", 0.0},
      // & integers
      {"&H1F", 31},
      {"&h1f", 31},
      {"  &H1F", 31},
      {"&HFFFF", -1},
      {"&H8000", -32768},
      {"&H7FFF", 32767},
      {"&H10000", 65536},
      {"&H7FFFFFFF", 2147483647},
      {"&HFFFFFFFF", -1},
      {"&H80000000", -2147483648.0},
      {"&H1FFFFFFFF", -1},  // beyond 32 bits: the low 32 bits
      {"&H-1F", -31},
      {"&O17", 15},
      {"&o17", 15},
      {"&17", 15},
      {"&-17", -15},
      {"&18", 1},
      {"&8", 0},
      {"&H", 0},
      {"& H1F", 0},
      {"&HG", 0},
      // range
      {"1E400", kInf},
      {"-1E400", -kInf},
      {"1E-400", 0.0},
      {"-1E-400", -0.0},
      {"1E99999", kInf},
      {"1.7976931348623158E308", std::numeric_limits<double>::max()},
      {"1.7976931348623159E308", kInf},
      {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
      {"2.5E-324", std::numeric_limits<double>::denorm_min()},
      {"2.4E-324", 0.0},
      {"1.79769E+308", DoubleOfBits(0x7FEFFFFC57CA82AE)},
      // 18 significant digits: the 19th and later only scale. 9007199254740993
      // lies halfway between two doubles; the digits that would tip it up are dropped.
      {"9007199254740993.001", 9007199254740992.0},
      {"9007199254740993.000000001", 9007199254740992.0},
      {"9007199254740993.01", 9007199254740994.0},
      {"1234567890123456789", 1234567890123456780.0},
      {"1234567890123456789012345", 1234567890123456780000000.0},
      {"0.000000000000000000001234567890123456789", 1.23456789012345678e-21},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BitsOf(TextToNumber(c.text)), BitsOf(c.value))
        << '"' << c.text << "\" gave " << TextToNumber(c.text) << ", expected " << c.value;
  }
}

TEST(TextToNumber, ExponentsAbove32767CountAs32767) {
  // 10^-32767 written with 32767 digits after the point, times 10^32768:
  // with the exponent held at 32767 the value is 1, not 10.
  const std::string tiny = "." + std::string(32766, '0') + "1";
  EXPECT_EQ(TextToNumber(tiny + "E32768"), 1.0);
  EXPECT_EQ(TextToNumber(tiny + "E32767"), 1.0);
  EXPECT_EQ(TextToNumber(tiny + "E32766"), 0.1);
  EXPECT_EQ(TextToNumber("1" + std::string(32767, '0') + "E-99999"), 1.0);
}

}  // namespace

namespace {

Rational Ratio(long long numerator, long long denominator) {
  return {boost::multiprecision::cpp_int(numerator), boost::multiprecision::cpp_int(denominator)};
}

// The exact reading keeps the decimal value that the double only comes near.
TEST(TextToExactNumber, HoldsTheTypedDecimalValue) {
  struct ExactCase {
    const char* text;
    Rational value;
  };
  const ExactCase cases[] = {
      {"3.5", Ratio(7, 2)},
      {"-8.7", Ratio(-87, 10)},
      {".1", Ratio(1, 10)},
      {"1E-3", Ratio(1, 1000)},
      {"- 3 . 5", Ratio(-7, 2)},
      {"3.5d2", Ratio(350, 1)},
      {"12E", Ratio(12, 1)},
      {"1.5.3", Ratio(3, 2)},
      {"abc", Ratio(0, 1)},
      {"-", Ratio(0, 1)},
      {"-0", Ratio(0, 1)},
      {"&HFF", Ratio(255, 1)},
      {"&HFFFF", Ratio(-1, 1)},
      {"&H10000", Ratio(65536, 1)},
      {"&17", Ratio(15, 1)},
      {"123456789012345678", Ratio(123456789012345678, 1)},
      // Digits beyond the 18th count only for the magnitude.
      {"1234567890123456789", Ratio(1234567890123456780, 1)},
      {".1234567890123456789", Ratio(123456789012345678, 1000000000000000000)},
  };
  for (const ExactCase& c : cases) {
    SCOPED_TRACE(c.text);
    const ExactNumber n = TextToExactNumber(c.text);
    ASSERT_TRUE(n.IsFinite());
    EXPECT_EQ(n.Value(), c.value);
  }
}

TEST(TextToExactNumber, KeepsTheDoubleRange) {
  EXPECT_EQ(TextToExactNumber("1E400").GetKind(), ExactNumber::Kind::PlusInfinity);
  EXPECT_EQ(TextToExactNumber("-1.8E308").GetKind(), ExactNumber::Kind::MinusInfinity);
  EXPECT_EQ(TextToExactNumber("1E-400"), 0);
  EXPECT_EQ(TextToExactNumber("2E-324"), 0);  // rounds to 0 as a double
  // Inside the range the value stays exact, also where the double is subnormal.
  const ExactNumber small = TextToExactNumber("3E-324");
  ASSERT_TRUE(small.IsFinite());
  using boost::multiprecision::cpp_int;
  EXPECT_EQ(small.Value(), Rational(cpp_int(3), boost::multiprecision::pow(cpp_int(10), 324)));
  EXPECT_TRUE(TextToExactNumber("1.7976931348623158E308").IsFinite());
}

}  // namespace
