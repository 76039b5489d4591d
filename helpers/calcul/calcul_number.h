// The numbers calcul computes with: an exact rational while the arithmetic
// stays rational, an exact rational multiple of pi (angles: 30°, pi/6), or
// a PreciseReal where a function leaves both. A precise result within
// noise of a short fraction becomes that fraction again, so sqrt(2)^2 is 2
// and sin(45°)^2 is 1/2.
#pragma once

#include <optional>

#include "console/exact_number.h"
#include "frame/calcul_texts.h"
#include "helpers/calcul/precise_real.h"

// Why a calculation has no result; thrown by the operations below.
struct CalculationFailure {
  Text message;
};

inline constexpr const Text& kDivisionByZero = texts::calcul::kDivisionByZero;
inline constexpr const Text& kNotDefined = texts::calcul::kNotDefined;
inline constexpr const Text& kTooLarge = texts::calcul::kTooLarge;

class CalculNumber {
 public:
  enum class Form { Fraction, PiMultiple, Precise };

  CalculNumber() = default;
  static CalculNumber Exact(Rational value);
  // value * pi.
  static CalculNumber TimesPi(Rational coefficient);
  // A precise value; a short fraction within its noise becomes exact.
  static CalculNumber Approximate(const PreciseReal& value);
  // A precise value known to be no fraction (sqrt(3)/2, e): as it is.
  static CalculNumber Irrational(const PreciseReal& value);

  Form GetForm() const { return form_; }
  bool IsRational() const { return form_ == Form::Fraction; }
  // The rational value, or the coefficient of pi.
  const Rational& Exact() const { return exact_; }
  PreciseReal Precise() const;
  double ToDouble() const;
  // The value as the number format takes it: exact, or the precise value's
  // binary fraction.
  Rational ToRational() const;
  int Sign() const;
  bool IsZero() const { return form_ == Form::Fraction && exact_ == 0; }

 private:
  Form form_ = Form::Fraction;
  Rational exact_;
  PreciseReal precise_;
};

CalculNumber operator-(const CalculNumber& a);
CalculNumber operator+(const CalculNumber& a, const CalculNumber& b);
CalculNumber operator-(const CalculNumber& a, const CalculNumber& b);
CalculNumber operator*(const CalculNumber& a, const CalculNumber& b);
// Division by a value that is exactly 0 fails with kDivisionByZero.
CalculNumber operator/(const CalculNumber& a, const CalculNumber& b);
CalculNumber Power(const CalculNumber& base, const CalculNumber& exponent);
// Degrees to radians: an exact multiple of pi for a rational.
CalculNumber Degrees(const CalculNumber& a);

enum class CalculFunction { Sin, Cos, Tan, Arcsin, Arccos, Arctan, Sqrt, Ln, Log, Exp, Abs, Int };
CalculNumber Apply(CalculFunction function, const CalculNumber& a);

CalculNumber Pi();
CalculNumber EulersNumber();
