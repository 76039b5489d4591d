#include "helpers/calcul/result_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "console/number_format.h"
#include "helpers/calcul/long_double_precision.h"

namespace {

constexpr int kMostFractionDenominator = 9999;
// A numerator as long as the decimal's 15 digits at most, so that the
// fraction fits the row beside it.
constexpr long long kMostFractionNumerator = 1000000000000000;
// Between the two forms of one result.
constexpr std::string_view kEquals = "  = ";

// "-7/3" or "1/2" for an exact value that is not whole and has a short
// denominator; nothing otherwise.
std::optional<std::string> FractionText(const CalculNumber& value) {
  if (!value.IsRational()) return std::nullopt;
  const auto& denominator = boost::multiprecision::denominator(value.Exact());
  const auto& numerator = boost::multiprecision::numerator(value.Exact());
  if (denominator == 1 || denominator > kMostFractionDenominator) return std::nullopt;
  if (abs(numerator) >= kMostFractionNumerator) return std::nullopt;
  // Both fit in 64 bits; cpp_int's own text trips GCC 12's -Wrestrict.
  return std::to_string(static_cast<long long>(numerator)) + "/" +
         std::to_string(static_cast<long long>(denominator));
}

// A precise value rounded to `digits` significant digits through its
// nearest long double, where that decides the rounding: printed to 19
// digits it lies within about a unit of the 19th digit of the value, so
// only a tail within 2 units of a half is left to the exact way.
std::optional<Rational> RoundedThroughLongDouble(const PreciseReal& value, int digits) {
  const long double approximate = std::fabs(static_cast<long double>(value));
  if (!LongDoubleIsExtended() || !std::isfinite(approximate) || approximate == 0 || digits > 17) {
    return std::nullopt;
  }
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%.18Le", approximate);
  // "d.dddddddddddddddddde+x"
  const std::string_view printed(text.data());
  const std::string all = std::string(1, printed[0]) + std::string(printed.substr(2, 18));
  const int exponent = std::atoi(text.data() + 21);
  const auto size = static_cast<std::size_t>(digits);
  const long long tail = std::stoll(all.substr(size));
  long long half = 5;
  for (std::size_t i = size + 1; i < all.size(); ++i) half *= 10;
  if (std::llabs(tail - half) <= 2) return std::nullopt;
  boost::multiprecision::cpp_int head(std::stoll(all.substr(0, size)));
  if (tail > half) ++head;
  const int power = exponent - digits + 1;
  const boost::multiprecision::cpp_int scale = boost::multiprecision::pow(
      boost::multiprecision::cpp_int(10), static_cast<unsigned>(std::abs(power)));
  Rational rounded = power >= 0 ? Rational(head * scale) : Rational(head, scale);
  return value < 0 ? Rational(-rounded) : rounded;
}

}  // namespace

std::string DecimalText(const CalculNumber& value, int digits) {
  if (value.GetForm() == CalculNumber::Form::Precise) {
    if (auto rounded = RoundedThroughLongDouble(value.Precise(), digits)) {
      return FormatNumber(ExactNumber(std::move(*rounded)), digits);
    }
  }
  return FormatNumber(ExactNumber(value.ToRational()), digits);
}

std::string ResultText(const CalculNumber& value, ResultForm form) {
  const std::string decimal = DecimalText(value);
  const std::optional<std::string> fraction = FractionText(value);
  if (!fraction || form == ResultForm::DecimalOnly) return decimal;
  if (form == ResultForm::DecimalAndFraction) return decimal + std::string(kEquals) + *fraction;
  // The fraction takes the sign position; the decimal after it needs none.
  const std::string sign_position = value.Sign() < 0 ? "" : " ";
  const std::string unsigned_decimal = decimal.front() == ' ' ? decimal.substr(1) : decimal;
  return sign_position + *fraction + std::string(kEquals) + unsigned_decimal;
}
