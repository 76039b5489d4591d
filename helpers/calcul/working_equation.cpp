// löse: an equation in x of degree 1 or 2, through the normal form and the
// pq-formula; irrational roots exact with a root and as decimals.
#include <optional>
#include <string>

#include "helpers/calcul/working_commands.h"
#include "helpers/calcul/working_format.h"
#include "helpers/calcul/working_polynomial.h"

namespace {

using boost::multiprecision::cpp_int;

// Square factors are taken out by trial division up to this prime; a larger
// square factor stays under the root, which is still exact.
constexpr unsigned kLargestTrialDivisor = 10000;

// sqrt(value) = factor · sqrt(radicand), the radicand as small as found.
struct Root {
  // Carries the denominator of the value, so the radicand can stay a whole number: the root of 1/2
  // is factor 1/2 with radicand 2.
  Rational factor;
  cpp_int radicand;  // 1 when the root is rational
};

// Whole part of the square root of n >= 0.
cpp_int WholeRoot(const cpp_int& n) {
  return boost::multiprecision::sqrt(n);
}

// Needs a value above 0; QuadraticRows has dealt with negative and zero discriminants before it
// calls this.
Root RootOf(const Rational& value) {
  // sqrt(n/d) = sqrt(n·d) / d
  const cpp_int n = boost::multiprecision::numerator(value);
  const cpp_int d = boost::multiprecision::denominator(value);
  cpp_int rest = n * d;
  cpp_int outside = 1;
  // A perfect square is settled before any trial division, however large its prime factors are.
  // For 9/4 the product is 36, its root 6, and the factor 6/2 = 3.
  if (const cpp_int r = WholeRoot(rest); r * r == rest) return {Rational(r, d), 1};
  // The bound is compared with the shrinking rest, so the loop ends early once no further square
  // fits. Composite p do no harm: their squares no longer divide, because the squares of their
  // primes are already out.
  for (unsigned p = 2; p <= kLargestTrialDivisor && cpp_int(p) * p <= rest; ++p) {
    const cpp_int square = cpp_int(p) * p;
    // Repeats for higher powers: 32 loses 4 twice, which leaves 2 under the root and 4 outside, so
    // 4√2.
    while (rest % square == 0) {
      rest /= square;
      outside *= p;
    }
  }
  if (const cpp_int r = WholeRoot(rest); r * r == rest) return {Rational(outside * r, d), 1};
  return {Rational(outside, d), rest};
}

// √2, 3√2, 1/2·√5
std::string RootText(const Root& root) {
  const std::string radical = "√" + root.radicand.str();
  if (root.factor == 1) return radical;
  // A whole factor stands directly before the root, but a fraction gets a dot so that the root is
  // not read as part of the denominator.
  if (boost::multiprecision::denominator(root.factor) == 1)
    return NumberText(root.factor) + radical;
  return NumberText(root.factor) + "·" + radical;
}

// √4, √(1/4)
std::string RadicalText(const Rational& value) {
  if (boost::multiprecision::denominator(value) == 1) return "√" + NumberText(value);
  return "√" + Parenthesised(NumberText(value));
}

// (p/2)² with its parentheses where it needs them.
std::string SquareText(const Rational& value) {
  // Without parentheses the square would seem to apply only to the digits or the denominator:
  // (-3)² and (1/2)², but 3².
  if (value < 0 || boost::multiprecision::denominator(value) != 1) {
    return Parenthesised(NumberText(value)) + "²";
  }
  return NumberText(value) + "²";
}

PreciseReal Precise(const Rational& value) {
  return PreciseReal(boost::multiprecision::numerator(value)) /
         PreciseReal(boost::multiprecision::denominator(value));
}

// centre ± root as an exact text: 1 + √2, -√2.
std::string ExactRoot(const Rational& centre, const Root& root, bool plus) {
  // With a centre of 0 the minus sits directly on the root, without blanks, and a plus is left
  // out.
  if (centre == 0) return (plus ? "" : "-") + RootText(root);
  return NumberText(centre) + (plus ? " + " : " - ") + RootText(root);
}

std::string Decimal(const Rational& centre, const Root& root, bool plus) {
  // The value stays in high precision until DecimalText rounds it. The conversion of -offset gives
  // both branches of the choice below the same type.
  const PreciseReal offset = Precise(root.factor) * sqrt(PreciseReal(root.radicand));
  return DecimalText(Precise(centre) + (plus ? offset : PreciseReal(-offset)));
}

// Needs a other than 0. For 2x² - 4x - 2 = 0, p = -2 and q = -1, so D = 1 + 1 = 2, the centre is 1
// and the answers are 1 + √2 and 1 - √2.
void QuadraticRows(const Rational& a, const Rational& b, const Rational& c, WorkingRows& rows) {
  const Rational p = b / a;
  const Rational q = c / a;
  // With a = 1 the caller's row already shows this form, so it is not written twice.
  if (a != 1) {
    rows.Step(SumText({{1, "x²"}, {p, "x"}, {q, ""}}) + " = 0");
  }
  rows.Step("p = " + NumberText(p) + ", q = " + NumberText(q));
  const Rational half = p / 2;
  const Rational d = half * half - q;
  rows.Step("D = (p/2)² - q = " + SquareText(half) + " - " + FactorText(q) + " = " +
            NumberText(half * half) + " - " + FactorText(q) + " = " + NumberText(d));
  const Rational centre = -half;
  if (d < 0) {
    rows.Step("D < 0");
    rows.Answer(texts::working::kNoRealSolution);
    return;
  }
  if (d == 0) {
    rows.Step("x = -p/2 = " + NumberText(centre));
    rows.Answer("x = " + NumberText(centre) + " " +
                std::string(rows.Say(texts::working::kDoubleRoot)));
    return;
  }
  // D is above 0 here. The factor is positive, so x1 is the larger solution.
  const Root root = RootOf(d);
  // centre ± ..., or ±... alone
  const std::string plus_minus = centre == 0 ? "±" : NumberText(centre) + " ± ";
  std::string row = "x1,2 = -p/2 ± √D = " + plus_minus + RadicalText(d);
  // A radicand of 1 marks a rational root, so both solutions are exact and need no decimals.
  if (root.radicand == 1) {
    row += " = " + plus_minus + NumberText(root.factor);
    rows.Step(row);
    rows.Answer("x1 = " + NumberText(centre + root.factor));
    rows.Answer("x2 = " + NumberText(centre - root.factor));
    return;
  }
  // The simplified root is added only if it reads differently: √8 goes on to 2√2, while √2 is not
  // repeated.
  if (RootText(root) != RadicalText(d)) {
    row += " = " + plus_minus + RootText(root);
  }
  rows.Step(row);
  rows.Answer("x1 = " + ExactRoot(centre, root, true) + " ≈ " + Decimal(centre, root, true));
  rows.Answer("x2 = " + ExactRoot(centre, root, false) + " ≈ " + Decimal(centre, root, false));
}

// Needs b other than 0. For 2x - 6 = 0 it writes 2x = 6, then x = 6 : 2 = 3.
void LinearRows(const Rational& b, const Rational& c, WorkingRows& rows) {
  const Rational right = -c;
  // With c = 0 the normal form already reads as this row would.
  if (c != 0) rows.Step(SumText({{b, "x"}}) + " = " + NumberText(right));
  const Rational x = right / b;
  if (b != 1) rows.Step("x = " + NumberText(right) + " : " + FactorText(b) + " = " + NumberText(x));
  rows.Answer("x = " + NumberText(x));
}

}  // namespace

Working SolveWorking(std::string_view arguments, Language language) {
  // A term alone stands for TERM = 0.
  const std::optional<Polynomial> equation = arguments.find('=') == std::string_view::npos
                                                 ? ParsePolynomial(arguments)
                                                 : ParseEquation(arguments);
  // The degree is only an upper bound here; the coefficients of x² and x may still be 0, which the
  // cases below tell apart.
  if (!equation || equation->HasY() || equation->Degree() > 2) {
    return InputMessage(texts::working::kSolveNeedsEquation, language);
  }
  const Rational a = equation->Coefficient(2, 0);
  const Rational b = equation->Coefficient(1, 0);
  const Rational c = equation->Coefficient(0, 0);
  WorkingRows rows(language);
  std::string normal = SumText({{a, "x²"}, {b, "x"}, {c, ""}}) + " = 0";
  // Notes the division at the end of the row; QuadraticRows then writes the divided equation under
  // the same condition, a other than 1.
  if (a != 0 && a != 1) normal += "   | : " + FactorText(a);
  rows.Step(normal);
  if (a != 0) {
    QuadraticRows(a, b, c, rows);
  } else if (b != 0) {
    LinearRows(b, c, rows);
  } else {
    // No x is left, so the equation is a plain statement: 0 = 0 holds for every x, 5 = 0 for none.
    rows.Answer(c == 0 ? texts::working::kEveryNumberSolves : texts::working::kNoSolution);
  }
  return rows.Done();
}
