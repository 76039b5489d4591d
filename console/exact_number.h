// An exact number for the calculators: a rational, or one of the values
// beyond it that binary floating point knows (+/- infinity, not-a-number),
// which entries beyond the double range and results made from them carry.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

using Rational = boost::multiprecision::cpp_rational;

class ExactNumber {
 public:
  enum class Kind { Finite, PlusInfinity, MinusInfinity, NotANumber };

  ExactNumber() = default;
  template <std::integral Integer>
  ExactNumber(Integer value) : value_(value) {}  // NOLINT: exact, so implicit
  explicit ExactNumber(Rational value) : value_(std::move(value)) {}
  // A double is a binary fraction: 0.1 would not be a tenth. Build from
  // text, integers or FromDouble instead.
  ExactNumber(double) = delete;

  // The exact value of a double; infinities and NaNs keep their kind.
  static ExactNumber FromDouble(double value);
  static ExactNumber Infinity(bool negative);
  static ExactNumber NotANumber();

  Kind GetKind() const { return kind_; }
  bool IsFinite() const { return kind_ == Kind::Finite; }
  // The rational value; 0 for the other kinds.
  const Rational& Value() const { return value_; }
  // -1, 0 or 1; 0 for not-a-number.
  int Sign() const;
  // The value when it is a whole number that fits in 64 bits.
  std::optional<std::int64_t> AsInteger() const;

  friend ExactNumber operator-(const ExactNumber& a);
  friend ExactNumber operator+(const ExactNumber& a, const ExactNumber& b);
  friend ExactNumber operator-(const ExactNumber& a, const ExactNumber& b);
  friend ExactNumber operator*(const ExactNumber& a, const ExactNumber& b);
  // Division by 0 gives an infinity (0 / 0 not-a-number), as in floating
  // point; it never throws.
  friend ExactNumber operator/(const ExactNumber& a, const ExactNumber& b);
  // Not-a-number equals nothing and is unordered, as in floating point.
  friend bool operator==(const ExactNumber& a, const ExactNumber& b);
  friend std::partial_ordering operator<=>(const ExactNumber& a, const ExactNumber& b);

 private:
  ExactNumber(Kind kind) : kind_(kind) {}  // NOLINT: private, for the kinds beyond the rationals

  Kind kind_ = Kind::Finite;
  Rational value_;
};

ExactNumber Abs(const ExactNumber& value);
