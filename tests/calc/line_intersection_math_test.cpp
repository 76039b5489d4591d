/*
 * Checks Intersect on pairs of lines without a screen: the kind of the result and, for a crossing,
 * its coordinates. Lines are built from typed decimal text, either directly from m and t or
 * through LineThrough, so the exact numbers take the route of a real entry. The cases concentrate
 * on decimals for which binary doubles would decide wrongly between a point, parallel and
 * identical lines.
 */
#include "calc/line_intersection_math.h"

#include <gtest/gtest.h>

#include "calc/line_through_points_math.h"
#include "console/number_conversion.h"
#include "console/number_format.h"
#include "support/exact_number_printer.h"

namespace {

ExactNumber N(const char* typed) {
  return TextToExactNumber(typed);
}

// Leaves the form, the points and the vertical flag at their defaults.
LineInput Explicit(const char* m, const char* t) {
  LineInput line;
  line.m = N(m);
  line.t = N(t);
  return line;
}

// A line entered by two points, as the two-point form computes it.
LineInput Through(const char* xa, const char* ya, const char* xb, const char* yb) {
  LineInput line;
  line.form = LineForm::TwoPoints;
  line.a = {N(xa), N(ya)};
  line.b = {N(xb), N(yb)};
  const LineThroughPointsResult through = LineThrough(line.a, line.b);
  // The two points must differ, as only the vertical case is told apart here. For it the flag and
  // point A carry the line, not m and t.
  line.vertical = through.kind == LineThroughPointsResult::Kind::Vertical;
  line.m = through.m;
  line.t = through.t;
  return line;
}

TEST(IntersectTest, Cases) {
  using Kind = Intersection::Kind;
  struct Case {
    const char* name;
    LineInput l1, l2;
    Kind kind;
    const char* x;  // as shown
    const char* y;
  };
  // "decimals" by hand: x = (19.4 - 6.7) / (18.8 - 2.7) = 12.7 / 16.1, shown with 16 digits. In
  // "decimal slopes 1/3" both .1 / .3 and .2 / .6 must come out as the same third.
  const Case cases[] = {
      {"crossing", Explicit("1", "0"), Explicit("-1", "2"), Kind::Point, " 1", " 1"},
      {"first vertical", Through("2", "0", "2", "1"), Explicit("3", "1"), Kind::Point, " 2", " 7"},
      {"second vertical", Explicit("3", "1"), Through("2", "0", "2", "1"), Kind::Point, " 2", " 7"},
      {"equal slopes", Explicit("2", "1"), Explicit("2", "5"), Kind::Parallel, "", ""},
      {"same line", Explicit("2", "1"), Explicit("2", "1"), Kind::Identical, "", ""},
      {"two verticals", Through("1", "0", "1", "1"), Through("4", "0", "4", "1"), Kind::Parallel,
       "", ""},
      {"one vertical twice", Through("4", "0", "4", "1"), Through("4", "2", "4", "3"),
       Kind::Identical, "", ""},
      {"two points each", Through("0", "2", "2", "0"), Explicit("1", "0"), Kind::Point, " 1", " 1"},
      {"decimals", Explicit("18.8", "6.7"), Explicit("2.7", "19.4"), Kind::Point,
       " .7888198757763975", " 21.52981366459627"},
      // Binary doubles crossed these at S = (9007199254740992 | 3002399751580331).
      {"decimal slopes 1/3", Through("0", "0", ".3", ".1"), Through("0", "1", ".6", "1.2"),
       Kind::Parallel, "", ""},
      // Binary doubles gave S = (0 | .2).
      {"decimal same line", Explicit(".1", ".2"), Through("0", ".2", "1", ".3"), Kind::Identical,
       "", ""},
      {"decimal point", Explicit(".1", ".2"), Explicit("-.3", ".6"), Kind::Point, " 1", " .3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Intersection s = Intersect(c.l1, c.l2);
    EXPECT_EQ(s.kind, c.kind);
    if (c.kind != Kind::Point) continue;
    EXPECT_EQ(FormatNumber(s.x), c.x);
    EXPECT_EQ(FormatNumber(s.y), c.y);
  }
  // Compares the number itself, since the shown text is rounded and could hide a tiny error in .1
  // * 1 + .2.
  EXPECT_EQ(Intersect(Explicit(".1", ".2"), Explicit("-.3", ".6")).y, N(".3"));
}

TEST(IntersectTest, SlopesOneDigitApartMeetFarAway) {
  // The slopes differ by 1E-17, which a double next to 1 cannot hold. x = (1 - 0) / (1 -
  // 1.00000000000000001) = -1E17.
  const Intersection s = Intersect(Explicit("1", "0"), Explicit("1.00000000000000001", "1"));
  EXPECT_EQ(s.kind, Intersection::Kind::Point);
  EXPECT_EQ(s.x, N("-1E17"));
  EXPECT_EQ(FormatNumber(s.x), "-1D+17");
}

}  // namespace
