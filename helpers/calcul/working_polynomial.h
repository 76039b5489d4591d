// Polynomials in x and y with exact rational coefficients, and the parser for
// the pupil's notation they are typed in: ':' and '/' divide, ',' is a
// decimal point as '.' is, a factor may follow another without '*' (2x,
// 3(x+1)), and ² or ^N raise to a whole power.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "console/exact_number.h"

class Polynomial {
 public:
  // (power of x, power of y) -> coefficient; no zero coefficients.
  using Terms = std::map<std::pair<int, int>, Rational>;

  Polynomial() = default;
  static Polynomial Constant(const Rational& value);
  static Polynomial X();
  static Polynomial Y();

  const Terms& GetTerms() const { return terms_; }
  // The coefficient of x^px y^py.
  Rational Coefficient(int px, int py) const;
  // The highest sum of the powers of a term; -1 for the zero polynomial.
  int Degree() const;
  bool HasY() const;
  bool IsConstant() const { return Degree() <= 0; }

  friend Polynomial operator+(const Polynomial& a, const Polynomial& b);
  friend Polynomial operator-(const Polynomial& a, const Polynomial& b);
  friend Polynomial operator*(const Polynomial& a, const Polynomial& b);
  Polynomial Scaled(const Rational& factor) const;

 private:
  void Add(std::pair<int, int> powers, const Rational& coefficient);
  Terms terms_;
};

// Powers above this stay out: no equation here needs them.
inline constexpr int kMostDegree = 8;

// The polynomial a text stands for; nothing when it is no such text (an
// unknown character, division by a non-constant or by 0, a power too high).
std::optional<Polynomial> ParsePolynomial(std::string_view utf8);
// The equation LEFT = RIGHT as LEFT - RIGHT; nothing without exactly one '='.
std::optional<Polynomial> ParseEquation(std::string_view utf8);
// A number (or a constant term such as 3/4); nothing for anything else.
std::optional<Rational> ParseConstant(std::string_view utf8);
