// Converts arbitrary bytes with TextToNumber. Checks that the result is never
// NaN, that blanks, tabs and line feeds anywhere in a decimal number change
// nothing, and that a plain decimal number whose digits after the 18th are
// zeros converts exactly as strtod converts it. The exact reading of the same
// text lies within half a step of that double (or is its infinity or 0) and
// always has a number text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/number_conversion.h"
#include "console/number_format.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Whether the whole text is [+-]digits[.digits][E[+-]digits] with at least
// one digit, an exponent below 10000 and no digit after the 18th significant
// one but zeros: the form strtod reads the same way.
bool IsPlainDecimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  int significant = 0;
  bool any_digit = false;
  bool point = false;
  for (; at < text.size() && (IsDigit(text[at]) || (text[at] == '.' && !point)); ++at) {
    if (text[at] == '.') {
      point = true;
      continue;
    }
    any_digit = true;
    if (significant > 0 || text[at] != '0') ++significant;
    if (significant > 18 && text[at] != '0') return false;
  }
  if (!any_digit) return false;
  if (at == text.size()) return true;
  if (text[at] != 'E' && text[at] != 'e') return false;
  ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t digits = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at == text.size() && at > digits && at - digits <= 4;
}

// Whether `exact` is a value whose nearest double is `value`.
bool RoundsTo(const ExactNumber& exact, double value) {
  if (std::isinf(value)) return exact == ExactNumber::FromDouble(value);
  if (value == 0) return exact == 0;
  const ExactNumber at = ExactNumber::FromDouble(value);
  const double below = std::nextafter(value, -INFINITY);
  const double above = std::nextafter(value, INFINITY);
  if (std::isfinite(below) && exact < (at + ExactNumber::FromDouble(below)) / 2) return false;
  if (std::isfinite(above) && exact > (at + ExactNumber::FromDouble(above)) / 2) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double value = TextToNumber(text);
  if (value != value) std::abort();

  std::string squeezed;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') squeezed += c;
  }
  // An & integer reads no blanks, so only decimal texts keep their value.
  if (squeezed.empty() || squeezed[0] != '&') {
    if (Bits(TextToNumber(squeezed)) != Bits(value)) std::abort();
  }

  if (IsPlainDecimal(text) && Bits(std::strtod(text.c_str(), nullptr)) != Bits(value)) {
    std::abort();
  }
  const ExactNumber exact = TextToExactNumber(text);
  if (!RoundsTo(exact, value)) std::abort();
  if (FormatNumber(exact).empty()) std::abort();
  return 0;
}
