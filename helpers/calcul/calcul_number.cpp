#include "helpers/calcul/calcul_number.h"

#include <algorithm>
#include <boost/math/constants/constants.hpp>
#include <cmath>
#include <cstdint>
#include <limits>

#include "helpers/calcul/long_double_precision.h"

namespace {

using boost::multiprecision::cpp_int;

// Rationals longer than this are carried as precise values instead: an
// exact 10^100000 would cost seconds and show no more digits.
constexpr unsigned kMostExactBits = 40000;
// The square root by Newton's method from the long double's: three steps
// double the 64 bits thrice, past PreciseReal's, and cost a fifth of the
// general algorithm.
PreciseReal SquareRoot(const PreciseReal& a) {
  // Well inside the long double's range (about 1e4932).
  static const PreciseReal long_double_range("1e4900");
  if (a == 0 || a > long_double_range || 1 / a > long_double_range) return sqrt(a);
  PreciseReal x(std::sqrt(static_cast<long double>(a)));
  for (int step = 0; step < 3; ++step) x = (x + a / x) / 2;
  return x;
}

// A precise result this close to a short fraction (relative), or this
// small beside the operands it came from, is that fraction or 0: 50 digits
// carry about 10 digits more than this noise.
const PreciseReal kNoise("1e-40");
// The short fractions a precise result may become.
constexpr long kMostSnappedDenominator = 1000000;
// Beyond this a precise value is too large to carry; below its inverse it is 0.
const PreciseReal kLargest("1e10000");
// ln(1e10000): exp and powers beyond it are too large.
constexpr double kLargestLog = 23025.0;

cpp_int NumeratorOf(const Rational& r) {
  return boost::multiprecision::numerator(r);
}
cpp_int DenominatorOf(const Rational& r) {
  return boost::multiprecision::denominator(r);
}

unsigned BitsOf(const cpp_int& n) {
  return n == 0 ? 0 : static_cast<unsigned>(msb(abs(n))) + 1;
}

PreciseReal ToPrecise(const Rational& r) {
  return PreciseReal(NumeratorOf(r)) / PreciseReal(DenominatorOf(r));
}

const PreciseReal& PrecisePi() {
  static const PreciseReal pi = boost::math::constants::pi<PreciseReal>();
  return pi;
}

// The largest whole number at most r.
cpp_int FloorOf(const Rational& r) {
  const cpp_int n = NumeratorOf(r);
  const cpp_int d = DenominatorOf(r);
  cpp_int q = n / d;  // towards zero
  if (n < 0 && q * d != n) --q;
  return q;
}

bool IsWhole(const Rational& r) {
  return DenominatorOf(r) == 1;
}

// An exact result, or a precise one when it grew too long.
CalculNumber Checked(Rational r) {
  if (BitsOf(NumeratorOf(r)) + BitsOf(DenominatorOf(r)) > kMostExactBits) {
    return CalculNumber::Approximate(ToPrecise(r));
  }
  return CalculNumber::Exact(std::move(r));
}

// The short fraction within the noise of `value`, if there is one. Such a
// fraction is a convergent of the value's continued fraction, found from
// the long double nearest the value (where it is the last convergent before
// a huge partial quotient) and then checked in full precision. Values up
// to 1e12 keep the convergents' numerators within 64 bits.
std::optional<Rational> ShortFraction(const PreciseReal& value) {
  static const PreciseReal smallest("1e-12");
  static const PreciseReal largest("1e12");
  const PreciseReal magnitude = abs(value);
  if (magnitude < smallest || magnitude > largest) return std::nullopt;
  const auto approximate = static_cast<long double>(magnitude);
  long double rest = approximate;
  // The convergents h/k; h1/k1 the last one, h2/k2 the one before.
  std::uint64_t h1 = 1, h2 = 0, k1 = 0, k2 = 1;
  constexpr auto kMost = static_cast<std::uint64_t>(kMostSnappedDenominator);
  for (int step = 0; step < 40; ++step) {
    const long double whole = std::floor(rest);
    if (whole > 1e12L) return std::nullopt;
    const auto a = static_cast<std::uint64_t>(whole);
    if (k1 != 0 && a > (kMost - k2) / k1) return std::nullopt;
    const std::uint64_t h = a * h1 + h2;
    const std::uint64_t k = a * k1 + k2;
    h2 = h1;
    h1 = h;
    k2 = k1;
    k1 = k;
    const long double fraction = rest - whole;
    // Within the long double's own rounding of h/k: the candidate.
    const long double candidate = static_cast<long double>(h) / static_cast<long double>(k);
    const long double rounding = 8 * LongDoubleEpsilon();
    if (std::fabs(candidate - approximate) <= approximate * rounding || fraction == 0) {
      if (abs(magnitude - PreciseReal(h) / PreciseReal(k)) > kNoise * magnitude)
        return std::nullopt;
      const Rational found{cpp_int(h), cpp_int(k)};
      return value < 0 ? Rational(-found) : found;
    }
    rest = 1 / fraction;
  }
  return std::nullopt;
}

// The sum of precise values: 0 where it is only the noise of its operands.
CalculNumber PreciseSum(const PreciseReal& a, const PreciseReal& b) {
  const PreciseReal sum = a + b;
  if (abs(sum) <= kNoise * std::max(abs(a), abs(b))) return CalculNumber::Exact(0);
  return CalculNumber::Approximate(sum);
}

const PreciseReal& HalfRootOf3() {
  static const PreciseReal half_root = sqrt(PreciseReal(3)) / 2;
  return half_root;
}
const PreciseReal& HalfRootOf2() {
  static const PreciseReal half_root = sqrt(PreciseReal(2)) / 2;
  return half_root;
}
const PreciseReal& LogOf10() {
  static const PreciseReal log_10 = log(PreciseReal(10));
  return log_10;
}

// The sine of coefficient * pi where it is a multiple of 30° or 45°.
std::optional<CalculNumber> SineOfPiMultiple(const Rational& coefficient) {
  // Reduced to [0, 2).
  const Rational turn = coefficient - Rational(2 * FloorOf(coefficient / 2));
  const PreciseReal& half_root_3 = HalfRootOf3();
  const PreciseReal& half_root_2 = HalfRootOf2();
  const Rational sixths = turn * 6;
  if (IsWhole(sixths)) {
    const int k = static_cast<int>(NumeratorOf(sixths));
    switch (k) {
      case 0:
      case 6:
        return CalculNumber::Exact(0);
      case 1:
      case 5:
        return CalculNumber::Exact(Rational(1, 2));
      case 7:
      case 11:
        return CalculNumber::Exact(Rational(-1, 2));
      case 3:
        return CalculNumber::Exact(1);
      case 9:
        return CalculNumber::Exact(-1);
      case 2:
      case 4:
        return CalculNumber::Irrational(half_root_3);
      default:
        return CalculNumber::Irrational(-half_root_3);
    }
  }
  const Rational quarters = turn * 4;
  if (IsWhole(quarters)) {
    const int k = static_cast<int>(NumeratorOf(quarters));
    return CalculNumber::Irrational(k < 4 ? half_root_2 : PreciseReal(-half_root_2));
  }
  return std::nullopt;
}

// A precise argument carries an error of its noise times its size, so a
// sine or cosine that small is 0: sin(x) at x = 2 * arcsin(1).
CalculNumber Sine(const CalculNumber& a) {
  if (a.IsZero()) return CalculNumber::Exact(0);
  if (a.GetForm() == CalculNumber::Form::PiMultiple) {
    if (auto exact = SineOfPiMultiple(a.Exact())) return *exact;
  }
  const PreciseReal x = a.Precise();
  const PreciseReal s = sin(x);
  if (abs(s) <= kNoise * abs(x)) return CalculNumber::Exact(0);
  return CalculNumber::Approximate(s);
}

CalculNumber Cosine(const CalculNumber& a) {
  if (a.IsZero()) return CalculNumber::Exact(1);
  if (a.GetForm() == CalculNumber::Form::PiMultiple) {
    if (auto exact = SineOfPiMultiple(a.Exact() + Rational(1, 2))) return *exact;
  }
  const PreciseReal x = a.Precise();
  const PreciseReal c = cos(x);
  if (abs(c) <= kNoise * abs(x)) return CalculNumber::Exact(0);
  return CalculNumber::Approximate(c);
}

// arcsin of the values of the table: 0, 1/2, 1 and their negatives.
std::optional<CalculNumber> ExactArcsine(const CalculNumber& a) {
  if (!a.IsRational()) return std::nullopt;
  const Rational& x = a.Exact();
  if (x == 0) return CalculNumber::Exact(0);
  if (abs(x) == Rational(1, 2)) return CalculNumber::TimesPi(x / 3);
  if (abs(x) == 1) return CalculNumber::TimesPi(x / 2);
  return std::nullopt;
}

void RequireDomain(bool inside) {
  if (!inside) throw CalculationFailure{kNotDefined};
}

// The exact q-th root of a whole number n >= 0, when there is one.
std::optional<cpp_int> WholeRoot(const cpp_int& n, unsigned q) {
  if (n == 0 || n == 1) return n;
  if (q == 2) {
    const cpp_int root = boost::multiprecision::sqrt(n);
    if (root * root == n) return root;
    return std::nullopt;
  }
  const PreciseReal estimate = pow(PreciseReal(n), PreciseReal(1) / q);
  const cpp_int root = static_cast<cpp_int>(floor(estimate + PreciseReal(1) / 2));
  if (boost::multiprecision::pow(root, q) == n) return root;
  return std::nullopt;
}

// base^exponent for whole exponents of an exact base.
CalculNumber WholePower(const Rational& base, const cpp_int& exponent) {
  if (base == 0) {
    if (exponent < 0) throw CalculationFailure{kDivisionByZero};
    return CalculNumber::Exact(exponent == 0 ? 1 : 0);
  }
  const cpp_int bits =
      cpp_int(BitsOf(NumeratorOf(base)) + BitsOf(DenominatorOf(base))) * abs(exponent);
  if (bits > kMostExactBits) {
    // Too long to be exact: through the logarithm, with the sign of odd powers.
    const PreciseReal log_magnitude = log(abs(ToPrecise(base))) * PreciseReal(exponent);
    if (log_magnitude > kLargestLog) throw CalculationFailure{kTooLarge};
    if (log_magnitude < -kLargestLog) return CalculNumber::Exact(0);
    PreciseReal magnitude = exp(log_magnitude);
    if (base < 0 && (exponent & 1) != 0) magnitude = -magnitude;
    return CalculNumber::Approximate(magnitude);
  }
  const auto n = static_cast<unsigned>(abs(exponent));
  Rational result(boost::multiprecision::pow(NumeratorOf(base), n),
                  boost::multiprecision::pow(DenominatorOf(base), n));
  if (exponent < 0) result = 1 / result;
  return Checked(std::move(result));
}

// e^(exponent * ln(base)) for base > 0.
CalculNumber PrecisePower(const PreciseReal& base, const PreciseReal& exponent) {
  const PreciseReal log_result = exponent * log(base);
  if (log_result > kLargestLog) throw CalculationFailure{kTooLarge};
  if (log_result < -kLargestLog) return CalculNumber::Exact(0);
  return CalculNumber::Approximate(exp(log_result));
}

}  // namespace

CalculNumber CalculNumber::Exact(Rational value) {
  CalculNumber n;
  n.form_ = Form::Fraction;
  n.exact_ = std::move(value);
  return n;
}

CalculNumber CalculNumber::TimesPi(Rational coefficient) {
  if (coefficient == 0) return Exact(0);
  CalculNumber n;
  n.form_ = Form::PiMultiple;
  n.exact_ = std::move(coefficient);
  return n;
}

CalculNumber CalculNumber::Approximate(const PreciseReal& value) {
  if (isnan(value)) throw CalculationFailure{kNotDefined};
  if (isinf(value) || abs(value) > kLargest) throw CalculationFailure{kTooLarge};
  static const PreciseReal smallest = 1 / kLargest;
  if (value == 0 || abs(value) < smallest) return Exact(0);
  if (std::optional<Rational> fraction = ShortFraction(value)) return Exact(std::move(*fraction));
  CalculNumber n;
  n.form_ = Form::Precise;
  n.precise_ = value;
  return n;
}

CalculNumber CalculNumber::Irrational(const PreciseReal& value) {
  CalculNumber n;
  n.form_ = Form::Precise;
  n.precise_ = value;
  return n;
}

PreciseReal CalculNumber::Precise() const {
  switch (form_) {
    case Form::Fraction:
      return ToPrecise(exact_);
    case Form::PiMultiple:
      return ToPrecise(exact_) * PrecisePi();
    case Form::Precise:
      break;
  }
  return precise_;
}

double CalculNumber::ToDouble() const {
  return static_cast<double>(Precise());
}

Rational CalculNumber::ToRational() const {
  if (form_ == Form::Fraction) return exact_;
  // value = fraction * 2^exponent, the fraction's bits made whole.
  int exponent = 0;
  const PreciseReal fraction = frexp(Precise(), &exponent);
  constexpr int kBits = 200;
  Rational result(static_cast<cpp_int>(ldexp(fraction, kBits)));
  exponent -= kBits;
  if (exponent > 0) result *= Rational(cpp_int(1) << exponent);
  if (exponent < 0) result /= Rational(cpp_int(1) << -exponent);
  return result;
}

int CalculNumber::Sign() const {
  if (form_ == Form::Precise) return precise_ < 0 ? -1 : 1;
  return exact_ < 0 ? -1 : exact_ > 0 ? 1 : 0;
}

CalculNumber operator-(const CalculNumber& a) {
  switch (a.GetForm()) {
    case CalculNumber::Form::Fraction:
      return CalculNumber::Exact(-a.Exact());
    case CalculNumber::Form::PiMultiple:
      return CalculNumber::TimesPi(-a.Exact());
    case CalculNumber::Form::Precise:
      break;
  }
  return CalculNumber::Approximate(-a.Precise());
}

CalculNumber operator+(const CalculNumber& a, const CalculNumber& b) {
  using Form = CalculNumber::Form;
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  if (a.GetForm() == Form::Fraction && b.GetForm() == Form::Fraction) {
    return Checked(a.Exact() + b.Exact());
  }
  if (a.GetForm() == Form::PiMultiple && b.GetForm() == Form::PiMultiple) {
    return CalculNumber::TimesPi(a.Exact() + b.Exact());
  }
  return PreciseSum(a.Precise(), b.Precise());
}

CalculNumber operator-(const CalculNumber& a, const CalculNumber& b) {
  return a + (-b);
}

CalculNumber operator*(const CalculNumber& a, const CalculNumber& b) {
  using Form = CalculNumber::Form;
  if (a.IsZero() || b.IsZero()) return CalculNumber::Exact(0);
  const Form fa = a.GetForm();
  const Form fb = b.GetForm();
  if (fa == Form::Fraction && fb == Form::Fraction) return Checked(a.Exact() * b.Exact());
  if ((fa == Form::Fraction && fb == Form::PiMultiple) ||
      (fa == Form::PiMultiple && fb == Form::Fraction)) {
    return CalculNumber::TimesPi(a.Exact() * b.Exact());
  }
  return CalculNumber::Approximate(a.Precise() * b.Precise());
}

CalculNumber operator/(const CalculNumber& a, const CalculNumber& b) {
  using Form = CalculNumber::Form;
  if (b.IsZero()) throw CalculationFailure{kDivisionByZero};
  if (a.IsZero()) return CalculNumber::Exact(0);
  const Form fa = a.GetForm();
  const Form fb = b.GetForm();
  if (fa == Form::Fraction && fb == Form::Fraction) return Checked(a.Exact() / b.Exact());
  if (fa == Form::PiMultiple && fb == Form::Fraction) {
    return CalculNumber::TimesPi(a.Exact() / b.Exact());
  }
  if (fa == Form::PiMultiple && fb == Form::PiMultiple) return Checked(a.Exact() / b.Exact());
  return CalculNumber::Approximate(a.Precise() / b.Precise());
}

CalculNumber Power(const CalculNumber& base, const CalculNumber& exponent) {
  if (exponent.IsRational() && IsWhole(exponent.Exact())) {
    const cpp_int n = NumeratorOf(exponent.Exact());
    if (base.IsRational()) return WholePower(base.Exact(), n);
    if (n == 0) return CalculNumber::Exact(1);
    const PreciseReal b = base.Precise();
    CalculNumber magnitude = PrecisePower(abs(b), PreciseReal(n));
    return b < 0 && (n & 1) != 0 ? -magnitude : magnitude;
  }
  // Other exponents: no result for a negative base.
  RequireDomain(base.Sign() >= 0);
  if (base.IsZero()) {
    if (exponent.Sign() < 0) throw CalculationFailure{kDivisionByZero};
    return CalculNumber::Exact(0);
  }
  if (base.IsRational() && exponent.IsRational()) {
    // An exact root where numerator and denominator have one: 8^(2/3) = 4.
    const Rational& e = exponent.Exact();
    const cpp_int q = DenominatorOf(e);
    if (q <= 64) {
      const auto root_of_top = WholeRoot(NumeratorOf(base.Exact()), static_cast<unsigned>(q));
      const auto root_of_bottom = WholeRoot(DenominatorOf(base.Exact()), static_cast<unsigned>(q));
      if (root_of_top && root_of_bottom) {
        return WholePower(Rational(*root_of_top, *root_of_bottom), NumeratorOf(e));
      }
    }
  }
  if (exponent.IsRational() && exponent.Exact() == Rational(1, 2)) {
    return CalculNumber::Approximate(SquareRoot(base.Precise()));
  }
  return PrecisePower(base.Precise(), exponent.Precise());
}

CalculNumber Degrees(const CalculNumber& a) {
  if (a.IsRational()) return CalculNumber::TimesPi(a.Exact() / 180);
  return CalculNumber::Approximate(a.Precise() * PrecisePi() / 180);
}

CalculNumber Apply(CalculFunction function, const CalculNumber& a) {
  using Form = CalculNumber::Form;
  switch (function) {
    case CalculFunction::Sin:
      return Sine(a);
    case CalculFunction::Cos:
      return Cosine(a);
    case CalculFunction::Tan: {
      const CalculNumber cosine = Cosine(a);
      // tan(90°) has no value, not an infinite one.
      RequireDomain(!cosine.IsZero());
      return Sine(a) / cosine;
    }
    case CalculFunction::Arcsin:
    case CalculFunction::Arccos: {
      RequireDomain(abs(a.Precise()) <= 1);
      const bool cosine = function == CalculFunction::Arccos;
      if (auto exact = ExactArcsine(a)) {
        return cosine ? CalculNumber::TimesPi(Rational(1, 2)) - *exact : *exact;
      }
      return CalculNumber::Approximate(cosine ? acos(a.Precise()) : asin(a.Precise()));
    }
    case CalculFunction::Arctan:
      if (a.IsZero()) return CalculNumber::Exact(0);
      if (a.IsRational() && abs(a.Exact()) == 1) return CalculNumber::TimesPi(a.Exact() / 4);
      return CalculNumber::Approximate(atan(a.Precise()));
    case CalculFunction::Sqrt:
      RequireDomain(a.Sign() >= 0);
      return Power(a, CalculNumber::Exact(Rational(1, 2)));
    case CalculFunction::Ln:
    case CalculFunction::Log: {
      RequireDomain(a.Sign() > 0);
      const bool decimal = function == CalculFunction::Log;
      if (a.IsRational()) {
        const Rational& x = a.Exact();
        if (x == 1) return CalculNumber::Exact(0);
        // log of a power of ten is its exponent.
        if (decimal) {
          const bool below_one = NumeratorOf(x) == 1;
          cpp_int n = below_one ? DenominatorOf(x) : NumeratorOf(x);
          if (below_one || DenominatorOf(x) == 1) {
            int power = 0;
            while (n > 1 && n % 10 == 0) {
              n /= 10;
              ++power;
            }
            if (n == 1) return CalculNumber::Exact(below_one ? -power : power);
          }
        }
      }
      const PreciseReal natural = log(a.Precise());
      return CalculNumber::Approximate(decimal ? natural / LogOf10() : natural);
    }
    case CalculFunction::Exp: {
      if (a.IsZero()) return CalculNumber::Exact(1);
      const PreciseReal x = a.Precise();
      if (x > kLargestLog) throw CalculationFailure{kTooLarge};
      if (x < -kLargestLog) return CalculNumber::Exact(0);
      return CalculNumber::Approximate(exp(x));
    }
    case CalculFunction::Abs:
      return a.Sign() < 0 ? -a : a;
    case CalculFunction::Int:
      if (a.GetForm() == Form::Fraction) return CalculNumber::Exact(Rational(FloorOf(a.Exact())));
      return CalculNumber::Exact(Rational(static_cast<cpp_int>(floor(a.Precise()))));
  }
  return a;
}

CalculNumber Pi() {
  return CalculNumber::TimesPi(1);
}

CalculNumber EulersNumber() {
  static const PreciseReal e = boost::math::constants::e<PreciseReal>();
  return CalculNumber::Irrational(e);
}
