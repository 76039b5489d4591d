#include "helpers/calcul/result_text.h"

#include <optional>

#include "console/number_format.h"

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
  return numerator.str() + "/" + denominator.str();
}

}  // namespace

std::string DecimalText(const CalculNumber& value, int digits) {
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
