/*
 * Feeds LineThrough with points made from typed decimal text and checks the kind, slope m and
 * intercept t it returns. Results are compared as FormatNumber text, since a slope such as 1/3 has
 * no finite decimal, and two short intercepts also as numbers. Pairs with equal or almost equal x
 * are checked by kind alone.
 */
#include "calc/line_through_points_math.h"

#include <gtest/gtest.h>

#include "console/number_conversion.h"
#include "console/number_format.h"
#include "support/exact_number_printer.h"

namespace {

using Kind = LineThroughPointsResult::Kind;

// Takes text instead of double literals, so .1 is not rounded to binary before LineThrough sees
// it.
Point At(const char* x, const char* y) {
  return {TextToExactNumber(x), TextToExactNumber(y)};
}

TEST(LineThroughTest, SlopeAndInterceptFromTheTypedValues) {
  struct Case {
    Point a, b;
    const char* m;  // as shown
    const char* t;
  };
  // For (3, .1) and (6, .7), m = .6 / 3 = .2 and t = .1 - .2 * 3 = -.5. Text of a number that is
  // not negative starts with a blank where the minus would stand.
  const Case cases[] = {
      {At("1", "2"), At("3", "8"), " 3", "-1"},
      {At("1", "5"), At("3", "5"), " 0", " 5"},
      {At("0", "0"), At("2", "4"), " 2", " 0"},
      {At("3", "1"), At("1", "5"), "-2", " 7"},
      {At("0", "0"), At("3", "1"), " .3333333333333333", " 0"},
      // Binary doubles gave t = -.4999999999999999 and t = 5.329070518200751D-15.
      {At("3", ".1"), At("6", ".7"), " .2", "-.5"},
      {At("11", "-137"), At("0", "0"), "-12.45454545454545", " 0"},
      {At("1.5", "2.5"), At("4.5", "-3.5"), "-2", " 5.5"},
      {At("7.7", "10.7"), At("18", "3.3"), "-.7184466019417476", " 16.23203883495146"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatNumber(c.a.x) + FormatNumber(c.a.y) + FormatNumber(c.b.x) +
                 FormatNumber(c.b.y));
    const LineThroughPointsResult line = LineThrough(c.a, c.b);
    ASSERT_EQ(line.kind, Kind::Line);
    EXPECT_EQ(FormatNumber(line.m), c.m);
    EXPECT_EQ(FormatNumber(line.t), c.t);
  }
  // Short answers are exact, not merely shown so.
  EXPECT_EQ(LineThrough(At("3", ".1"), At("6", ".7")).t, TextToExactNumber("-.5"));
  // The slope -137/11 has no finite decimal, yet t must equal 0 without a rounding remainder.
  EXPECT_EQ(LineThrough(At("11", "-137"), At("0", "0")).t, 0);
}

TEST(LineThroughTest, EqualXIsVerticalAndEqualPointsFixNoLine) {
  EXPECT_EQ(LineThrough(At("2", "1"), At("2", "9")).kind, Kind::Vertical);
  EXPECT_EQ(LineThrough(At("0", "1"), At("-0", "3")).kind, Kind::Vertical);
  EXPECT_EQ(LineThrough(At("2", "1"), At("2", "1")).kind, Kind::SamePoint);
  EXPECT_EQ(LineThrough(At("1", "2"), At("1", "2")).kind, Kind::SamePoint);
  // Other spellings of .1 and .3, with E or D as exponent letter, must give the same point.
  EXPECT_EQ(LineThrough(At(".1", ".3"), At("1E-1", "3D-1")).kind, Kind::SamePoint);
  // Equal as doubles, different as typed: 18 digits tell them apart.
  EXPECT_EQ(LineThrough(At("1", "1"), At("1.00000000000000001", "2")).kind, Kind::Line);
}

}  // namespace
