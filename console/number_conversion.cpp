// Typed text -> number.
#include "console/number_conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "console/float_text.h"

namespace {

// Characters a typed decimal number may contain anywhere without effect.
bool IsIgnoredInNumber(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int DigitValue(char c, int base) {
  int value = base;  // "not a digit"
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// The integer behind "&": &H/&h hexadecimal, &O/&o or a bare & octal, an
// optional sign before the digits, no blanks skipped. A value of up to 16
// bits is a signed 16-bit pattern (&HFFFF is -1), a larger one a signed
// 32-bit pattern. Beyond 32 bits only the low 32 bits are kept, as a 32-bit
// register would hold them (&H1FFFFFFFF is -1), so every text has a value.
std::int64_t AmpersandNumber(std::string_view rest) {
  std::size_t at = 0;
  int base = 8;
  if (at < rest.size() && (rest[at] == 'H' || rest[at] == 'h')) {
    base = 16;
    ++at;
  } else if (at < rest.size() && (rest[at] == 'O' || rest[at] == 'o')) {
    ++at;
  }
  bool negative = false;
  if (at < rest.size() && (rest[at] == '+' || rest[at] == '-')) {
    negative = rest[at] == '-';
    ++at;
  }
  std::uint64_t low_bits = 0;  // wraps harmlessly: only the low 32 bits are used
  bool wider_than_16_bits = false;
  bool any_digit = false;
  for (; at < rest.size(); ++at) {
    const int digit = DigitValue(rest[at], base);
    if (digit < 0) break;
    any_digit = true;
    low_bits = low_bits * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    // The value only grows, so the flag is set before the first wrap.
    if (low_bits > 0xFFFF) wider_than_16_bits = true;
  }
  if (!any_digit) return 0;
  const std::int64_t value = wider_than_16_bits
                                 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(low_bits))
                                 : static_cast<std::int16_t>(static_cast<std::uint16_t>(low_bits));
  return negative ? -value : value;
}

// Hands out the characters of a decimal number, skipping the ignored ones.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}
  // The next character that counts, or 0 at the end.
  char Peek() {
    while (at_ < text_.size() && IsIgnoredInNumber(text_[at_])) ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  void Take() { ++at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits a decimal number is rounded from.
constexpr std::size_t kSignificantDigits = 18;
// Exponents above this count as this.
constexpr std::int64_t kExponentLimit = 32767;

// A decimal number as typed: its sign, its first 18 significant digits and
// their power of ten, and the double nearest to its magnitude (infinity
// beyond the double range, 0 closer to 0 than the smallest double).
struct DecimalReading {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for the value 0
  std::int64_t power = 0;
  double magnitude = 0.0;
};

DecimalReading ReadDecimal(std::string_view text) {
  DecimalReading reading;
  NumberScanner scan(text);
  if (scan.Peek() == '+' || scan.Peek() == '-') {
    reading.negative = scan.Peek() == '-';
    scan.Take();
  }
  // value = digits * 10^scale * 10^exponent
  std::string& digits = reading.digits;  // at most 18
  std::int64_t scale = 0;
  bool any_digit = false;
  bool after_point = false;
  for (char c = scan.Peek(); IsDigit(c) || (c == '.' && !after_point); c = scan.Peek()) {
    scan.Take();
    if (c == '.') {
      after_point = true;
      continue;
    }
    any_digit = true;
    const bool leading_zero = digits.empty() && c == '0';
    if (!leading_zero && digits.size() < kSignificantDigits) {
      digits += c;
      if (after_point) --scale;
    } else if (leading_zero) {
      if (after_point) --scale;
    } else if (!after_point) {
      ++scale;  // a digit beyond the 18th counts only for the magnitude
    }
  }
  if (!any_digit) return {};  // no number at all: 0, without a sign

  std::int64_t exponent = 0;
  const char letter = scan.Peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    scan.Take();
    bool exponent_negative = false;
    if (scan.Peek() == '+' || scan.Peek() == '-') {
      exponent_negative = scan.Peek() == '-';
      scan.Take();
    }
    for (char c = scan.Peek(); IsDigit(c); c = scan.Peek()) {
      scan.Take();
      exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
    }
    if (exponent_negative) exponent = -exponent;
  }

  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double& magnitude = reading.magnitude;
  if (!digits.empty()) {
    const std::int64_t power = scale + exponent;
    reading.power = power;
    // Decimal exponent of the leading digit; far outside the double range
    // the answer is clear without converting.
    const std::int64_t leading = power + static_cast<std::int64_t>(digits.size()) - 1;
    if (leading > 400) {
      magnitude = kInfinity;
    } else if (leading >= -400) {
      const std::string normalised = digits + "e" + std::to_string(power);
      // Beyond the largest double this rounds to infinity, below half the
      // smallest subnormal to 0.
      magnitude = NearestDouble(normalised);
    }
  }
  return reading;
}

// The text behind a leading "&", or nothing when it does not begin so.
std::optional<std::string_view> AmpersandDigits(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsIgnoredInNumber(text[first])) ++first;
  if (first < text.size() && text[first] == '&') return text.substr(first + 1);
  return std::nullopt;
}

}  // namespace

double TextToNumber(std::string_view text) {
  if (const auto rest = AmpersandDigits(text)) return static_cast<double>(AmpersandNumber(*rest));
  const DecimalReading reading = ReadDecimal(text);
  return reading.negative ? -reading.magnitude : reading.magnitude;
}

ExactNumber TextToExactNumber(std::string_view text) {
  if (const auto rest = AmpersandDigits(text)) return AmpersandNumber(*rest);
  const DecimalReading reading = ReadDecimal(text);
  // The same range as the double: beyond it an infinity, below it 0.
  if (std::isinf(reading.magnitude)) return ExactNumber::Infinity(reading.negative);
  if (reading.magnitude == 0) return 0;
  using boost::multiprecision::cpp_int;
  const cpp_int digits(reading.digits);
  const cpp_int scale =
      boost::multiprecision::pow(cpp_int(10), static_cast<unsigned>(std::abs(reading.power)));
  Rational value = reading.power >= 0 ? Rational(digits * scale) : Rational(digits, scale);
  if (reading.negative) value = -value;
  return ExactNumber(std::move(value));
}
