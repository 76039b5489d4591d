/*
 * Checks how numbers turn into screen text, both as strings from FormatNumber and as cells that
 * PrintNumber writes to a TextScreen. Tables of hand-picked values pin down the switch between
 * fixed and D notation, rounding, infinities, NaNs and row wrapping. Two random tests go further:
 * ExactDigits expands a double with BigNatural arithmetic and rounds it, ParseNumberText reads the
 * produced text back, and the two Decimal results must be equal. That comparison works because
 * both sides drop trailing zeros first. PowerTables is built once per random test, since
 * ExactDigits looks up a power of five or two for every value.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "console/float_text.h"
#include "support/screen_dump.h"

namespace {

using Number = std::variant<double, std::int16_t, std::int32_t>;

double FromBits(std::uint64_t bits) {
  return DoubleOfBits(bits);
}

// Prints the number at the start of a row of 'x' and returns the row's cells
// up to the first 'x' left standing, so the trailing blank is seen as written.
std::string PrintedCells(const Number& number) {
  TextScreen screen;
  // The row is filled before printing, so a blank that PrintNumber writes can be told from a cell
  // it never touched. A text without any 'x' left after it would come back as the whole row.
  screen.PrintText(std::string(80, 'x'), PrintEnd::Stay);
  screen.MoveCursor(1, 1);
  // The generic lambda is instantiated for each alternative, so PrintNumber receives a double, an
  // int16 or an int32 as stored, not a value widened to one common type.
  std::visit([&](auto value) { PrintNumber(screen, value, PrintEnd::Stay); }, number);
  std::string cells = Cells(screen, 1, 1, 80);
  return cells.substr(0, cells.find('x'));
}

// The sign cell is kept apart from the digits because it is present for positive numbers too, as a
// blank. The trailing blank is not part of rest; the loop adds it.
struct PrintCase {
  const char* name;
  Number value;
  char sign;
  const char* rest;
};

// Negative zero is expected with a blank sign, like plain zero. The smallest int16 and int32 are
// listed because their magnitudes, 32768 and 2147483648, do not fit the type they come from.
TEST(PrintNumber, WritesSignPositionTextAndOneBlank) {
  const double largest = std::numeric_limits<double>::max();
  const std::vector<PrintCase> cases = {
      {"1/3", 1.0 / 3, ' ', ".3333333333333333"},
      {"2/3", 2.0 / 3, ' ', ".6666666666666666"},
      {"200/3", 200.0 / 3, ' ', "66.66666666666667"},
      {"1/7", 1.0 / 7, ' ', ".1428571428571428"},
      {"1/81", 1.0 / 81, ' ', "1.234567901234568D-02"},
      {"0.1+0.2", 0.1 + 0.2, ' ', ".3"},
      {"-0.5", -0.5, '-', ".5"},
      {"0", 0.0, ' ', "0"},
      {"-0", -0.0, ' ', "0"},
      {"100", 100.0, ' ', "100"},
      {"1234.5", 1234.5, ' ', "1234.5"},
      {"-7.25", -7.25, '-', "7.25"},
      {"0.000123", 0.000123, ' ', ".000123"},
      {"123456789012", 123456789012.0, ' ', "123456789012"},
      {"1E+15", 1E+15, ' ', "1000000000000000"},
      {"1E+16", 1E+16, ' ', "1D+16"},
      {"12345678901234567", 12345678901234567.0, ' ', "1.234567890123457D+16"},
      {"1E-16", 1E-16, ' ', ".0000000000000001"},
      {"1.5E-15", 1.5E-15, ' ', ".0000000000000015"},
      {"1.5E-16", 1.5E-16, ' ', "1.5D-16"},
      {"1E-17", 1E-17, ' ', "1D-17"},
      {"-1E-100", -1E-100, '-', "1D-100"},
      {"1.79769E+308", 1.79769E+308, ' ', "1.79769D+308"},
      {"largest double", largest, ' ', "1.797693134862316D+308"},
      {"int16 0", std::int16_t{0}, ' ', "0"},
      {"int16 -5", std::int16_t{-5}, '-', "5"},
      {"int16 4349", std::int16_t{4349}, ' ', "4349"},
      {"int16 -32768", std::int16_t{-32768}, '-', "32768"},
      {"int32 2000000000", std::int32_t{2000000000}, ' ', "2000000000"},
      {"int32 -2147483648", std::numeric_limits<std::int32_t>::min(), '-', "2147483648"},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The conversion to std::string matters: a char added to a const char* would be pointer
    // arithmetic, not concatenation.
    EXPECT_EQ(PrintedCells(c.value), c.sign + std::string(c.rest) + " ");
  }
}

// Here text holds the sign position as its first character but no trailing blank, because
// FormatNumber returns the text without the blank that PrintNumber adds.
struct FormatCase {
  const char* name;
  double value;
  const char* text;
};

// Calls FormatNumber without a digit count, so the expected texts are those of the default,
// sixteen significant digits.
void ExpectTexts(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatNumber(c.value), c.text);
  }
}

// In the case names the rounded value is n digits, without trailing zeros, times 10^k, and p is k
// + n. For example 1.5E-15 is 15 x 10^-16, so n = 2, k = -16 and p = -14, which is still fixed.
// 1234567890123450 has n = 15 and k = 1, a sum of 16 and fixed, while 12345678901234560 has a sum
// of 17 and takes the D form.
TEST(FormatNumber, FixedNotationEndsAtSixteenDigitPositionsEitherWay) {
  ExpectTexts({
      // k + n = 16 is fixed, 17 is not.
      {"16 digits, k=0", 1234567890123456.0, " 1234567890123456"},
      {"15 digits, k=1", 1234567890123450.0, " 1234567890123450"},
      {"16 digits, k=1", 12345678901234560.0, " 1.234567890123456D+16"},
      {"2 digits, k=15", 1.5E+16, " 1.5D+16"},
      {"largest even below 1E16", 9999999999999998.0, " 9999999999999998"},
      // k = -16 is fixed, -17 is not, whatever p is.
      {"16 digits, k=-16", 0.1234567890123456, " .1234567890123456"},
      {"16 digits, k=-17", 0.01234567890123456, " 1.234567890123456D-02"},
      {"2 digits, k=-16 (p=-14)", 1.5E-15, " .0000000000000015"},
      {"p between 0 and n", 1.0 + 1.0 / 1024, " 1.0009765625"},
      {"exponent of three digits", 1.5E+100, " 1.5D+100"},
      {"exponent of two digits", 1.5E+99, " 1.5D+99"},
      {"negative exponent of three digits", 1.5E-100, " 1.5D-100"},
  });
}

// The notation has to be chosen after rounding. The double nearest 1E-16 is 9.99...98E-17; rounded
// to sixteen digits it carries to a single digit 1 with k = -16, which is fixed. Counting its
// digits before the carry would give a far smaller k and the D form.
TEST(FormatNumber, RoundingAtTheSixteenthDigitCarries) {
  ExpectTexts({
      // The exact values lie just below a power of ten and round up to it.
      {"1E-16 is 9.99...98E-17", 1E-16, " .0000000000000001"},
      {"1E-14 is 9.99...99E-15", 1E-14, " .00000000000001"},
      {"1E-6 is 9.99...95E-7", 1E-6, " .000001"},
      {"1E+24 is 9.99...98E+23", 1E+24, " 1D+24"},
      {"1E-305 is 9.99...96E-306", 1E-305, " 1D-305"},
      // Just short of rounding up: the 17th digit is below 5.
      {"1E+23 is 9.99...92E+22", 1E+23, " 9.999999999999999D+22"},
      {"0.3 is .29999999999999998", 0.3, " .3"},
      {"largest below 1", std::nextafter(1.0, 0.0), " .9999999999999999"},
      {"999999999999999.875", 999999999999999.875, " 999999999999999.9"},
      {"2 + 2^-51", 2.0 + std::ldexp(1.0, -51), " 2"},
      // An exact 5 at the 17th digit rounds to the even 16th digit.
      {"tie to even, down", 1234567890123456.5, " 1234567890123456"},
      {"tie to even, up", 1234567890123457.5, " 1234567890123458"},
      {"tie to even, up across nines", 2999999999999999.5, " 3000000000000000"},
  });
}

// The exact bits of a NaN decide its text: 0/0 is expected as -1.#IND, yet a NaN with the same
// sign and one more payload bit set is -1.#NAN. The two computed cases count on the processor
// returning a negative quiet NaN without payload, as x86 does.
TEST(FormatNumber, ExtremesAndValuesThatAreNotNumbers) {
  // Volatile, so the processor computes the invalid operations at run time;
  // a compiler folding them may pick another NaN than the processor does.
  volatile double zero = 0.0;
  volatile double volatile_infinity = std::numeric_limits<double>::infinity();
  // The plain constant serves the cases that just pass infinity on or negate it; the subtraction
  // needs the volatile one.
  const double infinity = std::numeric_limits<double>::infinity();
  ExpectTexts({
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
      {"negative subnormal", -3 * std::numeric_limits<double>::denorm_min(),
       "-1.48219693752374D-323"},
      {"largest subnormal", FromBits(0x000FFFFFFFFFFFFF), " 2.225073858507201D-308"},
      {"smallest normal", std::numeric_limits<double>::min(), " 2.225073858507201D-308"},
      {"largest double negated", -std::numeric_limits<double>::max(), "-1.797693134862316D+308"},
      {"+infinity", infinity, " 1.#INF"},
      {"-infinity", -infinity, "-1.#INF"},
      {"0/0", zero / zero, "-1.#IND"},
      {"inf - inf", volatile_infinity - volatile_infinity, "-1.#IND"},
      {"quiet NaN, sign clear", std::numeric_limits<double>::quiet_NaN(), " 1.#NAN"},
      {"indefinite with payload", FromBits(0xFFF8000000000001), "-1.#NAN"},
      {"signalling NaN", FromBits(0x7FF0000000000001), " 1.#NAN"},
  });
}

// An independent reference: the exact decimal expansion of a double through
// plain big-integer arithmetic, rounded to 16 (or fewer) digits with ties to
// even.
class BigNatural {
 public:
  // Zero becomes an empty limb list, which Times uses as the start of its product.
  explicit BigNatural(std::uint64_t value) {
    for (; value != 0; value /= kBase) limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
  }
  // A limb times the factor plus the carry must fit 64 bits: factor below 2^34.
  void Multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = limb * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    // A factor above 10^9 can leave a carry larger than one limb, so the rest is split over as
    // many new limbs as it needs.
    for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }
  // Schoolbook multiplication, one row per limb of this number. Both factors must be non-zero,
  // because trimming the leading zero limbs stops at the first non-zero one. ExactDigits meets
  // this: its mantissa comes from a non-zero double and the table entries start at 1.
  BigNatural Times(const BigNatural& other) const {
    BigNatural product(0);
    product.limbs_.assign(limbs_.size() + other.limbs_.size(), 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
        // This cannot overflow: with limbs and carry at most 10^9 - 1, the sum is at most (10^9 -
        // 1)^2 + 2 x (10^9 - 1) = 10^18 - 1, and the new carry again stays below 10^9.
        const std::uint64_t sum =
            product.limbs_[i + j] + std::uint64_t{limbs_[i]} * other.limbs_[j] + carry;
        product.limbs_[i + j] = static_cast<std::uint32_t>(sum % kBase);
        carry = sum / kBase;
      }
      // Plain assignment is enough, since earlier rows ended at least one limb lower and this one
      // is still zero.
      product.limbs_[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    while (product.limbs_.back() == 0) product.limbs_.pop_back();
    return product;
  }
  // Writes nine digits per limb from the end of the text backwards, then cuts the leading zeros.
  // Limbs {5, 1} give 000000001000000005 and so 1000000005. The number must not be zero, as the
  // cut looks for a non-zero digit.
  std::string Decimal() const {
    std::string text(9 * limbs_.size(), '0');
    char* digit = text.data() + text.size();
    for (std::uint32_t limb : limbs_) {
      for (int i = 0; i < 9; ++i, limb /= 10) *--digit = static_cast<char>('0' + limb % 10);
    }
    return text.substr(text.find_first_not_of('0'));
  }

 private:
  // A power of ten as base keeps each limb at exactly nine decimal digits, so conversion to text
  // needs no long division.
  static constexpr std::uint64_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;  // base 10^9, least significant first
};

// A positive decimal value: digits x 10^power, no trailing zeros in digits.
struct Decimal {
  std::string digits;
  int power = 0;
  // Member-wise equality means equal values only when both sides are stripped: 10 x 10^0 and 1 x
  // 10^1 would compare as different.
  bool operator==(const Decimal&) const = default;
};

// Moves trailing zeros into the power without changing the value: 100 x 10^0 becomes 1 x 10^2. One
// digit is kept in any case.
void DropTrailingZeros(Decimal& d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.power;
  }
}

// 5^i and 2^i for every power a double's binary exponent needs.
struct PowerTables {
  std::vector<BigNatural> fives{BigNatural(1)};
  std::vector<BigNatural> twos{BigNatural(1)};

  PowerTables() {
    // Binary exponents run from -1126 (the smallest subnormal) to 971.
    for (int i = 1; i <= 1126; ++i) {
      // Copies the previous power and multiplies it once, so the entry at index i is 5^i. Pushing
      // a vector's own element is allowed even when the vector reallocates.
      fives.push_back(fives.back());
      fives.back().Multiply(5);
    }
    // The largest double has frexp exponent 1024, and 1024 - 53 = 971.
    for (int i = 1; i <= 971; ++i) {
      twos.push_back(twos.back());
      twos.back().Multiply(2);
    }
  }
};

// Expects a finite magnitude above zero. Traced for 0.5 and 16 digits: the mantissa is 2^52 and
// the exponent -53, so the product with 5^53 is 5 followed by 52 zeros, with power -53. Dropping
// 37 digits raises the power to -16, and stripping the 15 remaining zeros leaves 5 x 10^-1.
Decimal ExactDigits(double magnitude, const PowerTables& powers, std::size_t digits) {
  int binary_exponent = 0;
  const double fraction = std::frexp(magnitude, &binary_exponent);
  // frexp returns a fraction from 0.5 up to but not including 1. A double has at most 53
  // significant bits, so scaling by 2^53 gives a whole number and the cast loses nothing, for
  // subnormals as well.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  binary_exponent -= 53;
  // magnitude = mantissa x 2^e: for e < 0 that is mantissa x 5^-e x 10^e.
  const auto index = static_cast<std::size_t>(std::abs(binary_exponent));
  const BigNatural exact = BigNatural(mantissa).Times(binary_exponent < 0 ? powers.fives.at(index)
                                                                          : powers.twos.at(index));
  Decimal d;
  d.power = binary_exponent < 0 ? binary_exponent : 0;
  d.digits = exact.Decimal();
  if (d.digits.size() > digits) {
    const std::string dropped = d.digits.substr(digits);
    d.power += static_cast<int>(dropped.size());
    d.digits.resize(digits);
    // The search starts behind the first dropped digit, so it tells an exact half from anything
    // above it.
    const bool above_half = dropped.find_first_not_of('0', 1) != std::string::npos;
    const bool odd = (d.digits.back() - '0') % 2 == 1;
    // On an exact half the last kept digit decides: 1234567890123457.5 ends in an odd 7 and goes
    // up to ...458, while 1234567890123456.5 stays.
    const bool round_up = dropped[0] > '5' || (dropped[0] == '5' && (above_half || odd));
    if (round_up) {
      int i = static_cast<int>(digits) - 1;
      // Nines turn into zeros until a digit is found that can take the carry: 2999999999999999
      // becomes 3000000000000000.
      for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) {
        d.digits[static_cast<std::size_t>(i)] = '0';
      }
      // The kept digits were all nines and are now all zeros. A leading 1 replaces one of them and
      // the power grows by one, so the digit count stays the same.
      if (i < 0) {
        d.digits = "1" + d.digits.substr(0, digits - 1);
        ++d.power;
      } else {
        ++d.digits[static_cast<std::size_t>(i)];
      }
    }
  }
  DropTrailingZeros(d);
  return d;
}

// Reads a number text back into its sign and decimal value, checking the
// form rules that hold for any finite non-zero number on the way.
Decimal ParseNumberText(const std::string& text, bool& negative) {
  // The caller compares this flag with the sign of the value, because the returned Decimal holds
  // the magnitude alone.
  negative = text.at(0) == '-';
  EXPECT_TRUE(text[0] == '-' || text[0] == ' ') << text;
  // A fraction must start with the point itself, as in .5, never with a zero before it.
  EXPECT_NE(text.at(1), '0') << text;
  const std::size_t exponent_at = text.find('D');
  // Without a D, exponent_at is npos and the oversized count simply takes the rest of the text.
  const std::string mantissa = text.substr(1, exponent_at - 1);
  Decimal d;
  int fraction_digits = 0;
  bool after_point = false;
  for (const char c : mantissa) {
    if (c == '.') {
      after_point = true;
    } else {
      d.digits += c;
      fraction_digits += after_point ? 1 : 0;
    }
  }
  // Treats the digits as a whole number and lets the power place the point. For 1.5D-16 the digits
  // are 15 and the power is -1, which the exponent then lowers to -17.
  d.power = -fraction_digits;
  if (exponent_at != std::string::npos) {
    const std::string exponent = text.substr(exponent_at + 1);
    EXPECT_TRUE(exponent[0] == '+' || exponent[0] == '-') << text;
    const int value = std::stoi(exponent.substr(1));
    // The exponent is written with two digits, padded as in D-02, and with three from 100 on.
    EXPECT_EQ(exponent.size() - 1, value >= 100 ? 3u : 2u) << text;
    d.power += exponent[0] == '-' ? -value : value;
  }
  // Zeros right after the point, as in .000123, are not significant. They can go without touching
  // the power, which counts from the last digit: 123 x 10^-6.
  d.digits.erase(0, d.digits.find_first_not_of('0'));
  DropTrailingZeros(d);
  return d;
}

TEST(FormatNumber, RandomDoublesShowTheirExactValueRoundedToSixteenDigits) {
  const PowerTables powers;
  // The fixed seed makes a failure repeatable, since the standard defines this generator's output
  // sequence.
  std::mt19937_64 random(20240203);
  int checked = 0;
  while (checked < 300000) {
    // Random bit patterns spread the values over the whole exponent range instead of crowding them
    // near one magnitude.
    const double value = FromBits(random());
    // Infinities, NaNs and zeros have texts or digits that the reference cannot handle; skipped
    // values do not count towards the total.
    if (!std::isfinite(value) || value == 0) continue;
    ++checked;
    const std::string text = FormatNumber(value);
    bool negative = false;
    const Decimal shown = ParseNumberText(text, negative);
    const Decimal expected = ExactDigits(std::fabs(value), powers, 16);
    ASSERT_EQ(negative, value < 0) << text;
    ASSERT_EQ(shown, expected) << text << " for bits " << std::hex << BitsOf(value) << ", expected "
                               << expected.digits << "E" << std::dec << expected.power;
  }
}

// With one digit fewer, the error of a single step in the double disappears: 0.1*3 is
// 0.30000000000000004 and shows as .3. The fixed notation limit shrinks along with the digit
// count, so 1E+15 changes to the D form here although it is fixed at sixteen digits.
TEST(FormatNumber, FifteenDigitsShowAValueOneStepFromAShortDecimalAsIt) {
  const double largest = std::numeric_limits<double>::max();
  const FormatCase cases[] = {
      {"largest below 1", std::nextafter(1.0, 0.0), " 1"},
      {"0.1*3", 0.1 * 3, " .3"},
      {"just below .5", std::nextafter(0.5, 0.0), " .5"},
      {"just above .5", std::nextafter(0.5, 1.0), " .5"},
      {"-0.5", -0.5, "-.5"},
      {"1/3", 1.0 / 3, " .333333333333333"},
      {"2/3", 2.0 / 3, " .666666666666667"},
      {"pi", 3.141592653589793, " 3.14159265358979"},
      // Fixed notation ends at fifteen digit positions either way.
      {"15 digits, k=0", 999999999999999.0, " 999999999999999"},
      {"1E+15", 1E+15, " 1D+15"},
      {"16 digits rounded, k=1", 1234567890123456.0, " 1.23456789012346D+15"},
      {"15 digits, k=-15", 0.123456789012345, " .123456789012345"},
      {"15 digits, k=-16", 0.0123456789012345, " 1.23456789012345D-02"},
      {"1E-15", 1E-15, " .000000000000001"},
      {"1E-16", 1E-16, " 1D-16"},
      {"1.5E-15", 1.5E-15, " 1.5D-15"},
      // An exact 5 at the 16th digit rounds to the even 15th digit.
      {"tie to even, up", 123456789012345.5, " 123456789012346"},
      {"tie to even, down", 123456789012344.5, " 123456789012344"},
      {"largest double", largest, " 1.79769313486232D+308"},
      {"+infinity", std::numeric_limits<double>::infinity(), " 1.#INF"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FormatNumber(c.value, 15), c.text);
  }

  TextScreen screen;
  PrintNumber(screen, 1.0 / 3, 15, PrintEnd::Stay);
  EXPECT_EQ(Cells(screen, 1, 1, 18), " .333333333333333 ");
  // Sign, point, fifteen digits and the trailing blank take 18 cells, which leaves the cursor in
  // column 19.
  EXPECT_EQ(screen.RawColumn(), 19);
}

TEST(FormatNumber, RandomDoublesShowTheirExactValueRoundedToFifteenDigits) {
  const PowerTables powers;
  std::mt19937_64 random(20261225);
  int checked = 0;
  while (checked < 100000) {
    const double value = FromBits(random());
    if (!std::isfinite(value) || value == 0) continue;
    ++checked;
    const std::string text = FormatNumber(value, 15);
    bool negative = false;
    const Decimal shown = ParseNumberText(text, negative);
    const Decimal expected = ExactDigits(std::fabs(value), powers, 15);
    ASSERT_EQ(negative, value < 0) << text;
    ASSERT_EQ(shown, expected) << text;
    const int n = static_cast<int>(expected.digits.size());
    const int k = expected.power;
    // The random test also checks which notation was chosen, from the reference digits. For
    // 1.5E-15, n is 2 and k is -16, below the limit, so a D is required; for 1E-15, k is -15 and
    // the text must be fixed.
    const bool fixed = k >= -15 && k <= 15 && k + n <= 15;
    ASSERT_EQ(text.find('D') == std::string::npos, fixed) << text;
  }
}

// Exact values are rounded once, at the 16th digit, into the same forms.
TEST(FormatNumber, ExactValuesRoundedOnceToSixteenDigits) {
  using boost::multiprecision::cpp_int;
  const auto ratio = [](long long numerator, long long denominator) {
    return ExactNumber(Rational(cpp_int(numerator), cpp_int(denominator)));
  };
  // pow takes an unsigned exponent, so a negative power is built as one over the positive one and
  // stays exact.
  const auto power = [](int exponent) {
    const cpp_int ten_to = boost::multiprecision::pow(
        cpp_int(10), static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
    return ExactNumber(exponent < 0 ? Rational(cpp_int(1), ten_to) : Rational(ten_to));
  };
  struct ExactCase {
    const char* name;
    ExactNumber value;
    const char* text;
  };
  // Results differ from the double tests where the double itself was off or a tie occurs: exact
  // 2/3 ends in 7, while the double nearest 2/3 lies lower and ends in 6. The tie
  // 1234567890123456.5 goes to ...457 here, but to the even ...456 as a double.
  const ExactCase cases[] = {
      {"1/3", ratio(1, 3), " .3333333333333333"},
      {"2/3", ratio(2, 3), " .6666666666666667"},
      {"200/3", ratio(200, 3), " 66.66666666666667"},
      {"1/7", ratio(1, 7), " .1428571428571429"},
      {"1/81", ratio(1, 81), " 1.234567901234568D-02"},
      {"-8.7", ratio(-87, 10), "-8.7"},
      {"-0.5", ratio(-1, 2), "-.5"},
      {"0", 0, " 0"},
      {"1234.5", ratio(12345, 10), " 1234.5"},
      {".000123", ratio(123, 1000000), " .000123"},
      {"1E+15", power(15), " 1000000000000000"},
      {"1E+16", power(16), " 1D+16"},
      {"12345678901234567", 12345678901234567LL, " 1.234567890123457D+16"},
      {"1E-16", power(-16), " .0000000000000001"},
      {"1.5E-16", ratio(15, 1) * power(-17), " 1.5D-16"},
      {"-1E-100", -power(-100), "-1D-100"},
      {"kgV", 3999999998000000000LL, " 3.999999998D+18"},
      {"9007199326062755", 9007199326062755LL, " 9007199326062755"},
      // A 5 at the 17th digit and nothing behind it rounds away from zero.
      {"tie up", 12345678901234565LL, " 1.234567890123457D+16"},
      {"negative tie", -ratio(12345678901234565LL, 10), "-1234567890123457"},
      {"up across nines", ratio(99999999999999995LL, 100), " 1000000000000000"},
      {"just below the tie", ratio(1234567890123456499LL, 100), " 1.234567890123456D+16"},
      // Sixteen nines stay sixteen nines, whichever exponent a first guess takes.
      {"sixteen nines", ratio(9999999999999999LL, 1000000000000000LL), " 9.999999999999999"},
      {"sixteen nines D-300", ratio(9999999999999999LL, 1) * power(-315),
       " 9.999999999999999D-300"},
      {"sixteen nines whole", 9999999999999999LL, " 9999999999999999"},
      {"seventeen nines", 99999999999999999LL, " 1D+17"},
      // Beyond the double range the D form still shows the exact value.
      {"1E+400", power(400), " 1D+400"},
      {"-2E-400", -ratio(2, 1) * power(-400), "-2D-400"},
      {"1E+1000/3", power(1000) / 3, " 3.333333333333333D+999"},
      {"infinity", ExactNumber::Infinity(false), " 1.#INF"},
      {"minus infinity", ExactNumber::Infinity(true), "-1.#INF"},
      {"not a number", ExactNumber::NotANumber(), "-1.#IND"},
  };
  for (const ExactCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value), c.text) << c.name;
  }
}

TEST(PrintNumber, ItemThatDoesNotFitStartsOnTheNextRow) {
  // " .3333333333333333 " is 19 cells: from column 62 it ends in column 80.
  struct Case {
    int column;
    int item_row;
    int item_column;
    int cursor_row;
    int cursor_column;
  };
  // Starting at 62 the item takes columns 62 to 80, and the cursor reports kLineFull instead of
  // moving to the next row. From 63 it would need column 81, so the whole item goes to row 2 and
  // ends with the cursor in column 20.
  for (const Case c : {Case{62, 1, 62, 1, TextScreen::kLineFull}, Case{63, 2, 1, 2, 20}}) {
    SCOPED_TRACE(c.column);
    TextScreen screen;
    screen.MoveCursor(1, c.column);
    PrintNumber(screen, 1.0 / 3, PrintEnd::Stay);
    EXPECT_EQ(Cells(screen, c.item_row, c.item_column, c.item_column + 18), " .3333333333333333 ");
    EXPECT_EQ(screen.RawRow(), c.cursor_row);
    EXPECT_EQ(screen.RawColumn(), c.cursor_column);
  }
}

TEST(PrintNumber, NewLineAfterAnItemThatFillsTheRowMovesOneRow) {
  TextScreen screen;
  // The seven characters of -123456 and the trailing blank fill columns 73 to 80 exactly. The row
  // is then already full when the new line comes, and the cursor must end in row 2, not row 3.
  screen.MoveCursor(1, 73);
  PrintNumber(screen, std::int32_t{-123456}, PrintEnd::NewLine);
  EXPECT_EQ(RowText(screen, 1), std::string(72, ' ') + "-123456");
  EXPECT_EQ(screen.RawRow(), 2);
  EXPECT_EQ(screen.RawColumn(), 1);
}

}  // namespace
