/*
 * Turns exact values into the text of the working. Fractions, powers and sums are built from the
 * exact numerator and denominator, so nothing is rounded there. SumText does the main work: it
 * puts each sign between the terms and writes the coefficients without theirs. Only DecimalText
 * leaves exact numbers, passing a high-precision value through a double to the console's number
 * format.
 */
#include "helpers/calcul/working_format.h"

#include "console/number_format.h"

namespace {

// The digits calcul shows of a result.
constexpr int kShownDigits = 15;

}  // namespace

std::string NumberText(const Rational& value) {
  const auto numerator = boost::multiprecision::numerator(value);
  const auto denominator = boost::multiprecision::denominator(value);
  // The sign is part of the numerator, because the denominator of a reduced rational is positive.
  if (denominator == 1) return numerator.str();
  return numerator.str() + "/" + denominator.str();
}

std::string Parenthesised(const std::string& text) {
  // Appended piece by piece: "(" + text + ")" trips a false -Wrestrict in GCC 12.
  std::string result;
  result.reserve(text.size() + 2);
  result += '(';
  result += text;
  result += ')';
  return result;
}

std::string FactorText(const Rational& value) {
  return value < 0 ? Parenthesised(NumberText(value)) : NumberText(value);
}

std::string PowerText(const std::string& base, int exponent) {
  if (exponent == 1) return base;
  if (exponent == 2) return base + "²";
  return base + "^" + std::to_string(exponent);
}

std::string FactorisationText(const std::vector<PrimePowerOf>& factors) {
  if (factors.empty()) return "1";
  std::string text;
  for (const auto& [prime, exponent] : factors) {
    if (!text.empty()) text += " · ";
    text += PowerText(std::to_string(prime), exponent);
  }
  return text;
}

std::string SumText(const std::vector<Term>& terms) {
  std::string text;
  for (const auto& [coefficient, name] : terms) {
    // Skipped terms add no separator either, so the first term that is not 0 counts as the first:
    // 0, -3y and 1 give "-3y + 1".
    if (coefficient == 0) continue;
    const Rational size = coefficient < 0 ? Rational(-coefficient) : coefficient;
    if (text.empty()) {
      if (coefficient < 0) text += "-";
    } else {
      text += coefficient < 0 ? " - " : " + ";
    }
    // Must come before the test for 1: a plain number 1 has to be written, while 1 before a name
    // is left out.
    if (name.empty()) {
      text += NumberText(size);
    } else if (size == 1) {
      text += name;
    } else if (boost::multiprecision::denominator(size) == 1) {
      text += NumberText(size) + name;
    } else {
      // The dot keeps x out of the denominator: 1/2·x, not 1/2x.
      text += NumberText(size) + "·" + name;
    }
  }
  return text.empty() ? "0" : text;
}

std::string LineText(const Rational& m, const Rational& t) {
  return "y = " + SumText({{m, "x"}, {t, ""}});
}

std::string DecimalText(const PreciseReal& value) {
  std::string text = FormatNumber(static_cast<double>(value), kShownDigits);
  // A blank in front stands where a minus would; it has no place inside a row of the working.
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}
