#include "console/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "console/float_text.h"

namespace {

constexpr int kMostSignificantDigits = 16;
// The NaN the processor produces for invalid operations such as 0/0.
constexpr std::uint64_t kIndefiniteNan = 0xFFF8000000000000;

char SignPosition(bool negative) {
  return negative ? '-' : ' ';
}

std::string FormatMagnitude(bool negative, std::uint32_t magnitude) {
  std::array<char, 12> buffer{};
  buffer[0] = SignPosition(negative);
  const auto result = std::to_chars(buffer.data() + 1, buffer.data() + buffer.size(), magnitude);
  return std::string(buffer.data(), result.ptr);
}

// Non-finite values: a fixed digit text set like exponent-form digits, "1.#INF".
std::string FormatNonFinite(double value) {
  std::string_view digits = "1#NAN";
  if (std::isinf(value)) {
    digits = "1#INF";
  } else if (BitsOf(value) == kIndefiniteNan) {
    digits = "1#IND";
  }
  std::string text(1, SignPosition(std::signbit(value)));
  text += digits.front();
  text += '.';
  text += digits.substr(1);
  return text;
}

// The magnitude rounded to a number of significant digits (correctly rounded
// from the exact binary value, ties to even), trailing zeros dropped:
// magnitude = digits x 10^power.
struct DecimalDigits {
  std::array<char, kMostSignificantDigits> digits{};
  int count = 0;
  int power = 0;
};

DecimalDigits RoundToSignificantDigits(double magnitude, int significant_digits) {
  // "d.ddddddddddddddde+ddd" at most.
  std::array<char, 32> buffer{};
  const char* const end = ScientificText(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                         significant_digits - 1);

  DecimalDigits out;
  const char* p = buffer.data();
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') out.digits[static_cast<std::size_t>(out.count++)] = *p;
  }
  int exponent = 0;
  // Skip the 'e'; from_chars does not accept a leading '+'.
  ++p;
  const bool negative_exponent = *p == '-';
  ++p;
  std::from_chars(p, end, exponent);
  if (negative_exponent) exponent = -exponent;

  while (out.count > 1 && out.digits[static_cast<std::size_t>(out.count - 1)] == '0') --out.count;
  out.power = exponent - (out.count - 1);
  return out;
}

void AppendExponent(std::string& text, int exponent) {
  text += 'D';
  text += exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) text += '0';
  std::array<char, 4> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
  text.append(buffer.data(), result.ptr);
}

// The rounded digits in fixed notation when they fit into `digit_positions`
// positions either side of the point, else in "D" exponent notation.
std::string LayOut(bool negative, const DecimalDigits& rounded, int digit_positions) {
  const std::string_view digits(rounded.digits.data(), static_cast<std::size_t>(rounded.count));
  const int n = rounded.count;
  const int k = rounded.power;

  std::string text;
  text.reserve(24);
  text += SignPosition(negative);
  if (k >= -digit_positions && k <= digit_positions && k + n <= digit_positions) {
    const int p = k + n;
    if (p <= 0) {
      text += '.';
      text.append(static_cast<std::size_t>(-p), '0');
      text += digits;
    } else if (p < n) {
      text += digits.substr(0, static_cast<std::size_t>(p));
      text += '.';
      text += digits.substr(static_cast<std::size_t>(p));
    } else {
      text += digits;
      text.append(static_cast<std::size_t>(p - n), '0');
    }
  } else {
    text += digits.front();
    if (n > 1) {
      text += '.';
      text += digits.substr(1);
    }
    AppendExponent(text, k + n - 1);
  }
  return text;
}

using boost::multiprecision::cpp_int;

cpp_int PowerOfTen(int exponent) {
  return boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(exponent));
}

// A nonzero exact value rounded once to 1 to 16 significant digits, halves
// away from zero as in school, trailing zeros dropped.
DecimalDigits RoundExactly(const Rational& value, int significant_digits) {
  const cpp_int numerator = abs(boost::multiprecision::numerator(value));
  const cpp_int& denominator = boost::multiprecision::denominator(value);
  const cpp_int highest = PowerOfTen(significant_digits);
  // The decimal exponent of the leading digit, 10^leading <= value <
  // 10^(leading + 1): first estimated from the bit lengths, then corrected
  // on the exact value. Corrected on the rounded digits instead, a value
  // just below a power of ten would take that power's exponent and lose its
  // last digit (9.999999999999999 shown as 10).
  const auto bits = static_cast<long>(msb(numerator)) - static_cast<long>(msb(denominator));
  int leading = static_cast<int>(std::floor(static_cast<double>(bits) * 0.30102999566398120));
  const auto at_least_power = [&](int exponent) {
    return exponent >= 0 ? numerator >= denominator * PowerOfTen(exponent)
                         : numerator * PowerOfTen(-exponent) >= denominator;
  };
  while (at_least_power(leading + 1)) ++leading;
  while (!at_least_power(leading)) --leading;
  // value x 10^(digits - 1 - leading), rounded half away from zero.
  const int shift = significant_digits - 1 - leading;
  cpp_int top = numerator;
  cpp_int bottom = denominator;
  if (shift >= 0) {
    top *= PowerOfTen(shift);
  } else {
    bottom *= PowerOfTen(-shift);
  }
  cpp_int scaled = (2 * top + bottom) / (2 * bottom);
  // Rounding up across nines carries into a new leading digit.
  if (scaled >= highest) {
    scaled /= 10;
    ++leading;
  }
  DecimalDigits out;
  const std::string text = scaled.str();
  out.count = static_cast<int>(text.size());
  for (int i = 0; i < out.count; ++i)
    out.digits[static_cast<std::size_t>(i)] = text[static_cast<std::size_t>(i)];
  while (out.count > 1 && out.digits[static_cast<std::size_t>(out.count - 1)] == '0') --out.count;
  out.power = leading - (significant_digits - 1) + (significant_digits - out.count);
  return out;
}

}  // namespace

std::string FormatNumber(double value) {
  return FormatNumber(value, kMostSignificantDigits);
}

std::string FormatNumber(double value, int significant_digits) {
  if (!std::isfinite(value)) return FormatNonFinite(value);
  if (value == 0) return " 0";
  // Fixed notation shows no more digit positions than there are significant
  // digits, so that it never shows a digit that is not one of them.
  const int digit_positions = std::clamp(significant_digits, 1, kMostSignificantDigits);
  return LayOut(value < 0, RoundToSignificantDigits(std::fabs(value), digit_positions),
                digit_positions);
}

std::string FormatNumber(const ExactNumber& value) {
  return FormatNumber(value, kMostSignificantDigits);
}

std::string FormatNumber(const ExactNumber& value, int significant_digits) {
  switch (value.GetKind()) {
    case ExactNumber::Kind::PlusInfinity:
      return FormatNonFinite(std::numeric_limits<double>::infinity());
    case ExactNumber::Kind::MinusInfinity:
      return FormatNonFinite(-std::numeric_limits<double>::infinity());
    case ExactNumber::Kind::NotANumber:
      return FormatNonFinite(DoubleOfBits(kIndefiniteNan));
    case ExactNumber::Kind::Finite:
      break;
  }
  const Rational& exact = value.Value();
  if (exact == 0) return " 0";
  const int digits = std::clamp(significant_digits, 1, kMostSignificantDigits);
  return LayOut(exact < 0, RoundExactly(exact, digits), digits);
}

std::string FormatNumber(std::int16_t value) {
  return FormatNumber(std::int32_t{value});
}

std::string FormatNumber(std::int32_t value) {
  // Unsigned negation keeps -2147483648 whole.
  const auto bits = static_cast<std::uint32_t>(value);
  return value < 0 ? FormatMagnitude(true, 0u - bits) : FormatMagnitude(false, bits);
}

void PrintNumber(TextScreen& screen, double value, PrintEnd end) {
  screen.PrintItem(FormatNumber(value) + ' ', end);
}

void PrintNumber(TextScreen& screen, double value, int significant_digits, PrintEnd end) {
  screen.PrintItem(FormatNumber(value, significant_digits) + ' ', end);
}

void PrintNumber(TextScreen& screen, const ExactNumber& value, PrintEnd end) {
  screen.PrintItem(FormatNumber(value) + ' ', end);
}

void PrintNumber(TextScreen& screen, std::int16_t value, PrintEnd end) {
  screen.PrintItem(FormatNumber(value) + ' ', end);
}

void PrintNumber(TextScreen& screen, std::int32_t value, PrintEnd end) {
  screen.PrintItem(FormatNumber(value) + ' ', end);
}
