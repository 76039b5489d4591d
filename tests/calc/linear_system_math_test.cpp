/*
 * Checks how Solve2x2 classifies two equations a, b, c and, for a unique solution, which x and y
 * it returns. Coefficients start as decimal text, because whether the determinant is exactly zero
 * decides between a unique solution and the other kinds, and binary rounding could tip that
 * decision. Expected values are compared as formatted text and, where the answer is short, as
 * exact numbers too.
 */
#include "calc/linear_system_math.h"

#include <gtest/gtest.h>

#include <string>

#include "console/number_conversion.h"
#include "console/number_format.h"
#include "support/exact_number_printer.h"

namespace {

Equation Typed(const char* a, const char* b, const char* c) {
  return {TextToExactNumber(a), TextToExactNumber(b), TextToExactNumber(c)};
}

TEST(Solve2x2Test, Cases) {
  using Kind = LinearSolution::Kind;
  struct Case {
    Equation e1, e2;
    Kind kind;
    const char* x;  // as shown, and for short answers the exact value
    const char* y;
  };
  // With .1, .2, .3 and .4, .5, .6 the determinant is .05 - .08 = -.03, so x = (.15 - .12) / -.03
  // = -1 and y = (.06 - .12) / -.03 = 2. When it is zero, the right sides decide: 1, 2, 3 doubled
  // is 2, 4, 6, so 2, 4, 5 is Parallel. A row 0, 0, 1 is a Contradiction instead, since it
  // describes no line at all. In the last case the determinant is 1E-17, small but not zero.
  const Case cases[] = {
      {Typed("1", "1", "3"), Typed("1", "-1", "1"), Kind::Unique, " 2", " 1"},
      {Typed("2", "0", "1"), Typed("0", "4", "1"), Kind::Unique, " .5", " .25"},
      {Typed("1", "2", "3"), Typed("2", "4", "5"), Kind::Parallel, "", ""},
      {Typed("1", "1", "2"), Typed("2", "2", "4"), Kind::Dependent, "", ""},
      {Typed("0", "0", "0"), Typed("0", "0", "0"), Kind::Dependent, "", ""},
      {Typed("0", "0", "1"), Typed("1", "1", "2"), Kind::Contradiction, "", ""},
      {Typed(".1", ".2", ".3"), Typed(".4", ".5", ".6"), Kind::Unique, "-1", " 2"},
      {Typed("16.9", "1", "12.3"), Typed("0", "18.3", "16.7"), Kind::Unique, " .6738125262715427",
       " .912568306010929"},
      {Typed("1", "1", "1"), Typed("3", "-3", "1"), Kind::Unique, " .6666666666666667",
       " .3333333333333333"},
      // Binary doubles judged these solvable or the wrong way round: a
      // second row k times the first for decimal k.
      {Typed(".1", ".2", ".3"), Typed(".3", ".6", ".9"), Kind::Dependent, "", ""},
      {Typed(".1", ".3", "1"), Typed(".3", ".9", "3"), Kind::Dependent, "", ""},
      {Typed(".1", ".3", "1"), Typed(".3", ".9", "2"), Kind::Parallel, "", ""},
      {Typed("1.1", "-.7", ".3"), Typed("3.3", "-2.1", ".9"), Kind::Dependent, "", ""},
      {Typed("1.1", "-.7", ".3"), Typed("3.3", "-2.1", "1"), Kind::Parallel, "", ""},
      {Typed(".7", ".1", ".2"), Typed(".49", ".07", ".14"), Kind::Dependent, "", ""},
      {Typed(".7", ".1", ".2"), Typed(".49", ".07", ".2"), Kind::Parallel, "", ""},
      {Typed("3", ".3", "1.7"), Typed(".03", ".003", ".017"), Kind::Dependent, "", ""},
      {Typed("3", ".3", "1.7"), Typed(".03", ".003", "1.7"), Kind::Parallel, "", ""},
      // Nearly singular, but solvable: 18 digits are kept.
      {Typed("1", "1", "2"), Typed("1", "1.00000000000000001", "2.00000000000000001"), Kind::Unique,
       " 1", " 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatNumber(c.e1.a) + FormatNumber(c.e1.b) + FormatNumber(c.e1.c) + " /" +
                 FormatNumber(c.e2.a) + FormatNumber(c.e2.b) + FormatNumber(c.e2.c));
    const LinearSolution s = Solve2x2(c.e1, c.e2);
    EXPECT_EQ(s.kind, c.kind);
    // The other kinds have no single x and y, so their values are not compared.
    if (c.kind != Kind::Unique) continue;
    EXPECT_EQ(FormatNumber(s.x), c.x);
    EXPECT_EQ(FormatNumber(s.y), c.y);
    // The length separates short answers from rounded ones: " .25" is the exact value, but "
    // .6666666666666667" is 2/3 rounded for display and would not equal the computed number.
    if (std::string(c.x).size() < 8) {
      EXPECT_EQ(s.x, TextToExactNumber(c.x));
    }
    if (std::string(c.y).size() < 8) {
      EXPECT_EQ(s.y, TextToExactNumber(c.y));
    }
  }
}

}  // namespace
