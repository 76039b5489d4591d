// The pupil's notation read as polynomials in x and y, and the factorisation
// of whole numbers up to 10^18.
#include "helpers/calcul/working_polynomial.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "helpers/calcul/working_factors.h"

namespace {

// a x² + b x + c y + d, from the equation LEFT = RIGHT moved to one side.
struct Coefficients {
  Rational x2, x, y, constant;
  bool operator==(const Coefficients&) const = default;
};

Coefficients Read(const char* equation) {
  const std::optional<Polynomial> p = ParseEquation(equation);
  EXPECT_TRUE(p) << equation;
  if (!p) return {};
  return {p->Coefficient(2, 0), p->Coefficient(1, 0), p->Coefficient(0, 1), p->Coefficient(0, 0)};
}

TEST(WorkingNotation, ReadsThePupilsNotationExactly) {
  struct Case {
    const char* equation;
    Coefficients expected;
  };
  const Case cases[] = {
      {"2x+3y=8", {0, 2, 3, -8}},
      {"3y = 8 - 2x", {0, 2, 3, -8}},
      {"x^2-5x+6=0", {1, -5, 0, 6}},
      {"x²=2", {1, 0, 0, -2}},
      {"2x·x = 0", {2, 0, 0, 0}},
      {"3(x+1)=0", {0, 3, 0, 3}},
      {"(x+1)(x-1)=0", {1, 0, 0, -1}},
      {"(x+1)^2=0", {1, 2, 0, 1}},
      {"x:2=1,5", {0, Rational(1, 2), 0, Rational(-3, 2)}},
      {"0.1x=.3", {0, Rational(1, 10), 0, Rational(-3, 10)}},
      {"-x^2=0", {-1, 0, 0, 0}},  // the sign binds less tightly than the power
      {"2*-x=0", {0, -2, 0, 0}},
      {"8/2/2 x = 0", {0, 2, 0, 0}},  // division from the left
      {"x/(1/3) = 0", {0, 3, 0, 0}},
      {"0.1+0.2=0.3", {0, 0, 0, 0}},   // exact decimals, not binary ones
      {"x = 2^3^2", {0, 1, 0, -512}},  // powers bind to the right
      {"x = 2^-1 + (x^2)^0", {0, 1, 0, Rational(-3, 2)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.equation), c.expected) << c.equation;
}

TEST(WorkingNotation, RefusesWhatIsNoSuchPolynomial) {
  for (const char* text :
       {"1.2.3", "1,2,3", "x/0", "1/x", "x/(x+1)", "2^x", "x^9", "(x+1", "x+", "z", "sin(x)", "",
        "  ", "x**2", "2 % 3",
        // Powers of powers: numbers of millions of digits.
        "8²²²²²²²²²²²²²²²²²²²²²²²²²²²²²²", "9^9^9", "x^3^2", "0^-1", "x^-1", "2^0.5"}) {
    EXPECT_FALSE(ParsePolynomial(text)) << text;
  }
  for (const char* text : {"x", "x=1=2", "=1", "x="}) EXPECT_FALSE(ParseEquation(text)) << text;
}

TEST(WorkingFactors, FactorisesUpToEighteenDigits) {
  struct Case {
    std::uint64_t n;
    std::vector<PrimePowerOf> factors;
  };
  const Case cases[] = {
      {1, {}},
      {2, {{2, 1}}},
      {360, {{2, 3}, {3, 2}, {5, 1}}},
      {561, {{3, 1}, {11, 1}, {17, 1}}},               // a Carmichael number
      {3215031751, {{151, 1}, {751, 1}, {28351, 1}}},  // a strong pseudoprime to 2, 3, 5, 7
      {1000006000009, {{1000003, 2}}},  // a square of a prime above the trial divisors
      {576460752303423488, {{2, 59}}},
      {999999866000004473, {{999999929, 1}, {999999937, 1}}},
      {999999999999999989, {{999999999999999989, 1}}},
      {999999999999999999,
       {{3, 4}, {7, 1}, {11, 1}, {13, 1}, {19, 1}, {37, 1}, {52579, 1}, {333667, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrimeFactorsOf(c.n), c.factors) << c.n;
    EXPECT_EQ(IsPrime(c.n), c.factors.size() == 1 && c.factors[0].second == 1) << c.n;
  }
}

}  // namespace
