/*
 * Turns typed terms into polynomials with exact coefficients and does the arithmetic on them.
 * ParsePolynomial starts a Parser, whose methods call each other from the loosest binding to the
 * tightest: Sum, Product, Signed, Power, Primary, with a parenthesis leading back to Sum. They
 * share one cursor into the text, and an empty optional from any of them is handed up until the
 * whole parse fails. ParseEquation and ParseConstant build on that result. The arithmetic stores
 * no zero coefficient, and the tests for a constant and for 0 rely on this.
 */
#include "helpers/calcul/working_polynomial.h"

#include <string>

namespace {

using Powers = std::pair<int, int>;

// Numbers beyond this many bits come from no pupil's equation, only from
// powers of powers (8²²²...); they are refused before they eat the memory.
constexpr unsigned kMostBits = 4096;
// The largest exponent of a number such as 2^64.
constexpr int kMostExponent = 64;

// msb is the index of the highest set bit and throws for 0 and for negative numbers, hence the
// test for 0 and the abs. Up to 4096 bits pass.
bool FitsBits(const boost::multiprecision::cpp_int& n) {
  return n == 0 || boost::multiprecision::msb(abs(n)) < kMostBits;
}

bool IsSmall(const Polynomial& p) {
  for (const auto& [powers, coefficient] : p.GetTerms()) {
    if (!FitsBits(boost::multiprecision::numerator(coefficient)) ||
        !FitsBits(boost::multiprecision::denominator(coefficient))) {
      return false;
    }
  }
  return true;
}

// Reads one text by recursive descent; any mistake makes it fail as a whole.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<Polynomial> Whole() {
    std::optional<Polynomial> value = Sum();
    SkipBlanks();
    // Sum stops at the first character it cannot use. Anything left over, such as the ) in "2)",
    // makes the text fail.
    if (!value || at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  bool Take(std::string_view token) {
    SkipBlanks();
    // Tokens are compared as UTF-8 bytes, so · and ² count as several characters. On a mismatch
    // only blanks have been passed, so the caller can try the next token.
    if (text_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }
  bool StartsFactor() {
    SkipBlanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    // Signs are missing here on purpose: with them 2 -3 would become a product instead of a
    // difference. Blanks do not separate factors, so "2 3" is 6.
    return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == 'x' || c == 'y' || c == '(';
  }

  std::optional<Polynomial> Sum() {
    // Each term is applied to the result so far, which makes 8-3-2 equal (8-3)-2 = 3.
    std::optional<Polynomial> value = Product();
    while (value) {
      if (Take("+")) {
        const std::optional<Polynomial> next = Product();
        if (!next) return std::nullopt;
        *value = *value + *next;
      } else if (Take("-")) {
        const std::optional<Polynomial> next = Product();
        if (!next) return std::nullopt;
        *value = *value - *next;
      } else {
        break;
      }
    }
    return value;
  }

  std::optional<Polynomial> Product() {
    std::optional<Polynomial> value = Signed();
    while (value) {
      bool divide = false;
      if (Take("*") || Take("·") || Take("∙")) {
      } else if (Take("/") || Take(":")) {
        // Division and a product without a sign rank equally and go from left to right: 6/2x is
        // (6/2)x = 3x, not 6/(2x).
        divide = true;
      } else if (!StartsFactor()) {
        break;
      }
      const std::optional<Polynomial> next = Signed();
      if (!next) return std::nullopt;
      if (divide) {
        // A polynomial without terms is 0, so this refuses a zero divisor before the reciprocal is
        // taken.
        if (!next->IsConstant() || next->GetTerms().empty()) return std::nullopt;
        *value = value->Scaled(1 / next->Coefficient(0, 0));
      } else {
        *value = *value * *next;
        // Checked after each factor, so a long chain of products stops as soon as it grows too
        // large.
        if (value->Degree() > kMostDegree || !IsSmall(*value)) return std::nullopt;
      }
    }
    return value;
  }

  // A sign binds less tightly than a power: -x^2 is -(x^2).
  std::optional<Polynomial> Signed() {
    if (Take("-")) {
      // Calling itself allows repeated signs: --3 is 3.
      std::optional<Polynomial> value = Signed();
      if (value) *value = value->Scaled(-1);
      return value;
    }
    if (Take("+")) return Signed();
    return Power();
  }

  // ² squares what stands before it; ^ takes a whole exponent and binds to
  // the right, as in calcul: 2^3^2 is 2^9, 2^-1 is 1/2.
  std::optional<Polynomial> Power() {
    std::optional<Polynomial> value = Primary();
    while (value && Take("²")) value = Raised(*value, 2);
    if (!value || !Take("^")) return value;
    // Signed reads a whole power with its sign, and this makes ^ bind to the right: in 2^3^2 the
    // exponent is already 9.
    const std::optional<Polynomial> exponent = Signed();
    if (!exponent || !exponent->IsConstant()) return std::nullopt;
    const Rational e = exponent->Coefficient(0, 0);
    if (boost::multiprecision::denominator(e) != 1 || abs(e) > kMostExponent) return std::nullopt;
    const int whole = static_cast<int>(boost::multiprecision::numerator(e));
    if (whole >= 0) return Raised(*value, whole);
    // A negative power of a number other than 0 only.
    if (!value->IsConstant() || value->GetTerms().empty()) return std::nullopt;
    // A negative exponent becomes a positive one of the reciprocal: 2^-3 is 1/2 taken three times,
    // 1/8.
    return Raised(Polynomial::Constant(1 / value->Coefficient(0, 0)), -whole);
  }

  // Multiplies step by step, testing the limits each time. (8^64)^64 starts from 2^192 and stops
  // at the 22nd factor, 2^4224. Exponent 0 gives 1 for any base, 0 included.
  static std::optional<Polynomial> Raised(const Polynomial& base, int exponent) {
    Polynomial power = Polynomial::Constant(1);
    for (int i = 0; i < exponent; ++i) {
      power = power * base;
      if (power.Degree() > kMostDegree || !IsSmall(power)) return std::nullopt;
    }
    return power;
  }

  std::optional<Polynomial> Primary() {
    SkipBlanks();
    if (Take("(")) {
      std::optional<Polynomial> value = Sum();
      if (!value || !Take(")")) return std::nullopt;
      return value;
    }
    if (Take("x")) return Polynomial::X();
    if (Take("y")) return Polynomial::Y();
    // Any other character ends up here too, and fails because Number finds no digit.
    return Number();
  }

  // Digits with at most one decimal point ('.' or ','), its exact value.
  std::optional<Polynomial> Number() {
    boost::multiprecision::cpp_int digits = 0;
    boost::multiprecision::cpp_int scale = 1;
    bool point = false;
    bool any_digit = false;
    std::size_t count = 0;
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c >= '0' && c <= '9') {
        // Beyond this no pupil types, and the arithmetic stays quick.
        if (++count > 40) return std::nullopt;
        digits = digits * 10 + (c - '0');
        // digits takes up all figures as one whole number while scale grows with each decimal:
        // 1.25 becomes 125/100, that is 5/4.
        if (point) scale *= 10;
        any_digit = true;
      } else if ((c == '.' || c == ',') && !point) {
        point = true;
      } else {
        break;
      }
    }
    // 1.2.3 is no number, nor 1.2 times .3.
    if (!any_digit || (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == ','))) {
      return std::nullopt;
    }
    return Polynomial::Constant(Rational(digits, scale));
  }

  // Only a view: the text must outlive the Parser.
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

// Going through Add leaves the constant 0 without any term, like every other zero polynomial.
Polynomial Polynomial::Constant(const Rational& value) {
  Polynomial p;
  p.Add({0, 0}, value);
  return p;
}

Polynomial Polynomial::X() {
  Polynomial p;
  p.Add({1, 0}, 1);
  return p;
}

Polynomial Polynomial::Y() {
  Polynomial p;
  p.Add({0, 1}, 1);
  return p;
}

Rational Polynomial::Coefficient(int px, int py) const {
  const auto found = terms_.find({px, py});
  return found == terms_.end() ? Rational(0) : found->second;
}

int Polynomial::Degree() const {
  // Starting at -1 keeps the zero polynomial apart from other constants, yet IsConstant still
  // accepts it.
  int degree = -1;
  for (const auto& [powers, coefficient] : terms_) {
    degree = std::max(degree, powers.first + powers.second);
  }
  return degree;
}

bool Polynomial::HasY() const {
  for (const auto& [powers, coefficient] : terms_) {
    if (powers.second > 0) return true;
  }
  return false;
}

void Polynomial::Add(Powers powers, const Rational& coefficient) {
  // A missing term is created as 0 first. If the sum cancels out, the term is erased, and the
  // reference must not be used after that.
  Rational& sum = terms_[powers];
  sum += coefficient;
  if (sum == 0) terms_.erase(powers);
}

Polynomial operator+(const Polynomial& a, const Polynomial& b) {
  Polynomial sum = a;
  for (const auto& [powers, coefficient] : b.terms_) sum.Add(powers, coefficient);
  return sum;
}

Polynomial operator-(const Polynomial& a, const Polynomial& b) {
  return a + b.Scaled(-1);
}

Polynomial operator*(const Polynomial& a, const Polynomial& b) {
  Polynomial product;
  for (const auto& [pa, ca] : a.terms_) {
    for (const auto& [pb, cb] : b.terms_) {
      // Add gathers equal powers: in (x+1)(x-1) the terms -x and x cancel, leaving x^2 - 1.
      product.Add({pa.first + pb.first, pa.second + pb.second}, ca * cb);
    }
  }
  return product;
}

Polynomial Polynomial::Scaled(const Rational& factor) const {
  Polynomial scaled;
  // The loop writes to terms_ without Add, so factor 0 must leave early or it would store zero
  // coefficients.
  if (factor == 0) return scaled;
  for (const auto& [powers, coefficient] : terms_) scaled.terms_[powers] = coefficient * factor;
  return scaled;
}

std::optional<Polynomial> ParsePolynomial(std::string_view utf8) {
  if (utf8.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
  return Parser(utf8).Whole();
}

std::optional<Polynomial> ParseEquation(std::string_view utf8) {
  const std::size_t equals = utf8.find('=');
  if (equals == std::string_view::npos || utf8.find('=', equals + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<Polynomial> left = ParsePolynomial(utf8.substr(0, equals));
  const std::optional<Polynomial> right = ParsePolynomial(utf8.substr(equals + 1));
  if (!left || !right) return std::nullopt;
  // 2x+1=5 becomes 2x - 4, to be read as equal to 0. An empty side has already failed in
  // ParsePolynomial.
  return *left - *right;
}

std::optional<Rational> ParseConstant(std::string_view utf8) {
  const std::optional<Polynomial> value = ParsePolynomial(utf8);
  // The finished polynomial decides, not the spelling: x-x+3 is the constant 3.
  if (!value || !value->IsConstant()) return std::nullopt;
  return value->Coefficient(0, 0);
}
