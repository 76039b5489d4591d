/*
 * Arithmetic and ordering for rationals extended by two infinities and not-a-number. The binary
 * operators compute a finite pair on the rationals and settle the remaining combinations from the
 * operands' kinds and signs. Subtraction is built on negation and addition, and equality on the
 * three-way comparison, so their special cases follow from those operators. A non-finite number
 * holds 0 as its rational, which is why the kind has to be looked at before the value.
 */
#include "console/exact_number.h"

#include <cmath>
#include <limits>

namespace {

using Kind = ExactNumber::Kind;
using boost::multiprecision::cpp_int;

// -1 or 1 for the infinities and nonzero values, 0 for zero.
int SignOf(const ExactNumber& n) {
  return n.Sign();
}

ExactNumber InfinityOfSign(int sign) {
  return ExactNumber::Infinity(sign < 0);
}

}  // namespace

ExactNumber ExactNumber::FromDouble(double value) {
  if (std::isnan(value)) return NotANumber();
  if (std::isinf(value)) return Infinity(value < 0);
  int exponent = 0;
  // value = fraction * 2^exponent with 0.5 <= |fraction| < 1; 53 bits of
  // the fraction make a whole number.
  const double fraction = std::frexp(value, &exponent);
  constexpr int kBits = std::numeric_limits<double>::digits;
  // Scaling by 2^53 loses nothing, so the cast is exact. For 1.5 the fraction is 0.75 and the
  // exponent 1; the mantissa becomes 0.75 * 2^53 and the exponent -52, and dividing by 2^52 gives
  // 3/2.
  const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, kBits));
  exponent -= kBits;
  Rational exact{cpp_int(mantissa)};
  if (exponent > 0) exact *= Rational(cpp_int(1) << exponent);
  if (exponent < 0) exact /= Rational(cpp_int(1) << -exponent);
  return ExactNumber(std::move(exact));
}

ExactNumber ExactNumber::Infinity(bool negative) {
  return ExactNumber(negative ? Kind::MinusInfinity : Kind::PlusInfinity);
}

ExactNumber ExactNumber::NotANumber() {
  return ExactNumber(Kind::NotANumber);
}

int ExactNumber::Sign() const {
  switch (kind_) {
    case Kind::Finite:
      return value_.sign();
    case Kind::PlusInfinity:
      return 1;
    case Kind::MinusInfinity:
      return -1;
    case Kind::NotANumber:
      break;
  }
  return 0;
}

std::optional<std::int64_t> ExactNumber::AsInteger() const {
  // The rational is kept in lowest terms, so 6/3 has denominator 1 and passes, while 1/2 does not.
  if (!IsFinite() || denominator(value_) != 1) return std::nullopt;
  const cpp_int whole = numerator(value_);
  if (whole > std::numeric_limits<std::int64_t>::max() ||
      whole < std::numeric_limits<std::int64_t>::min())
    return std::nullopt;
  return whole.convert_to<std::int64_t>();
}

ExactNumber operator-(const ExactNumber& a) {
  switch (a.kind_) {
    case Kind::Finite:
      return ExactNumber(Rational(-a.value_));
    case Kind::PlusInfinity:
      return ExactNumber::Infinity(true);
    case Kind::MinusInfinity:
      return ExactNumber::Infinity(false);
    case Kind::NotANumber:
      break;
  }
  return a;
}

ExactNumber operator+(const ExactNumber& a, const ExactNumber& b) {
  if (a.IsFinite() && b.IsFinite()) return ExactNumber(Rational(a.value_ + b.value_));
  if (a.kind_ == Kind::NotANumber || b.kind_ == Kind::NotANumber) return ExactNumber::NotANumber();
  // Opposite infinities have no sum; equal ones fall through and give themselves.
  if (!a.IsFinite() && !b.IsFinite() && a.kind_ != b.kind_) return ExactNumber::NotANumber();
  return a.IsFinite() ? b : a;
}

ExactNumber operator-(const ExactNumber& a, const ExactNumber& b) {
  return a + -b;
}

ExactNumber operator*(const ExactNumber& a, const ExactNumber& b) {
  if (a.IsFinite() && b.IsFinite()) return ExactNumber(Rational(a.value_ * b.value_));
  // Not-a-number has sign 0 as well, so one test covers both cases below. Minus infinity times -2
  // gives (-1) * (-1) = 1, plus infinity.
  const int sign = SignOf(a) * SignOf(b);
  // Not-a-number, or an infinity times 0.
  if (sign == 0) return ExactNumber::NotANumber();
  return InfinityOfSign(sign);
}

ExactNumber operator/(const ExactNumber& a, const ExactNumber& b) {
  if (a.kind_ == Kind::NotANumber || b.kind_ == Kind::NotANumber) return ExactNumber::NotANumber();
  // Must come before the rational division, which throws on a zero divisor. The rational zero has
  // no sign, so the dividend alone decides: -1 / 0 is minus infinity.
  if (b.IsFinite() && b.value_ == 0) {
    if (SignOf(a) == 0) return ExactNumber::NotANumber();
    return InfinityOfSign(SignOf(a));
  }
  if (a.IsFinite() && b.IsFinite()) return ExactNumber(Rational(a.value_ / b.value_));
  if (!a.IsFinite() && !b.IsFinite()) return ExactNumber::NotANumber();
  if (a.IsFinite()) return ExactNumber(0);  // finite / infinity
  // Only an infinity over a nonzero finite number is left here.
  return InfinityOfSign(SignOf(a) * SignOf(b));
}

bool operator==(const ExactNumber& a, const ExactNumber& b) {
  // Unordered is not equivalent, so not-a-number differs even from itself.
  return (a <=> b) == std::partial_ordering::equivalent;
}

std::partial_ordering operator<=>(const ExactNumber& a, const ExactNumber& b) {
  if (a.kind_ == Kind::NotANumber || b.kind_ == Kind::NotANumber)
    return std::partial_ordering::unordered;
  if (a.IsFinite() && b.IsFinite()) {
    if (a.value_ < b.value_) return std::partial_ordering::less;
    if (a.value_ > b.value_) return std::partial_ordering::greater;
    return std::partial_ordering::equivalent;
  }
  // An infinity against anything: its rank decides.
  const auto rank = [](const ExactNumber& n) {
    // Every finite number ranks 0, between the infinities; two equal infinities tie and compare
    // equivalent.
    return n.kind_ == Kind::MinusInfinity ? -1 : n.kind_ == Kind::PlusInfinity ? 1 : 0;
  };
  return rank(a) <=> rank(b);
}

ExactNumber Abs(const ExactNumber& value) {
  return value.Sign() < 0 ? -value : value;
}
