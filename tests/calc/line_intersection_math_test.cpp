#include "calc/line_intersection_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

LineInput Explicit(double m, double t) {
  LineInput line;
  line.m = m;
  line.t = t;
  return line;
}

LineInput Vertical(double x) {
  LineInput line;
  line.form = LineForm::TwoPoints;
  line.a = {x, 0};
  line.b = {x, 1};
  line.vertical = true;
  return line;
}

TEST(IntersectTest, Cases) {
  using Kind = Intersection::Kind;
  struct Case {
    const char* name;
    LineInput l1, l2;
    Kind kind;
    double x, y;
  };
  const Case cases[] = {
      {"crossing", Explicit(1, 0), Explicit(-1, 2), Kind::Point, 1, 1},
      {"first vertical", Vertical(2), Explicit(3, 1), Kind::Point, 2, 7},
      {"second vertical", Explicit(3, 1), Vertical(2), Kind::Point, 2, 7},
      {"equal slopes", Explicit(2, 1), Explicit(2, 5), Kind::Parallel, 0, 0},
      {"same line", Explicit(2, 1), Explicit(2, 1), Kind::Identical, 0, 0},
      {"two verticals", Vertical(1), Vertical(4), Kind::Parallel, 0, 0},
      {"one vertical twice", Vertical(4), Vertical(4), Kind::Identical, 0, 0},
      // x from extended precision ends in ...734 (in doubles ...745), and y
      // is computed from the x stored as a double.
      {"extended", Explicit(18.8, 6.7), Explicit(2.7, 19.4), Kind::Point, 0.78881987577639734,
       21.529813664596272},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Intersection s = Intersect(c.l1, c.l2);
    EXPECT_EQ(s.kind, c.kind);
    if (c.kind != Kind::Point) continue;
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
  }
}

TEST(IntersectTest, SlopesOneBitApartMeetFarAway) {
  const Intersection s = Intersect(Explicit(1, 0), Explicit(std::nextafter(1.0, 2.0), 1));
  EXPECT_EQ(s.kind, Intersection::Kind::Point);
  EXPECT_EQ(s.x, -4503599627370496.0);
}

}  // namespace
