#include "calc/line_through_points_math.h"

#include <gtest/gtest.h>

namespace {

TEST(LineThroughTest, SlopeAndIntercept) {
  struct Case {
    Point a, b;
    double m, t;
  };
  const Case cases[] = {
      {{1, 2}, {3, 8}, 3, -1},
      {{1, 5}, {3, 5}, 0, 5},
      {{0, 0}, {2, 4}, 2, 0},
      {{3, 1}, {1, 5}, -2, 7},
      // Both expressions in extended precision; in doubles the slope ends
      // in ...748 and the intercept in ...453.
      {{7.7, 10.7}, {18, 3.3}, -0.71844660194174759, 16.232038834951457},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x << " " << c.a.y << " " << c.b.x << " " << c.b.y);
    const std::optional<SlopeIntercept> line = LineThrough(c.a, c.b);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->m, c.m);
    EXPECT_EQ(line->t, c.t);
  }
}

TEST(LineThroughTest, EqualXIsParallelToTheYAxis) {
  EXPECT_FALSE(LineThrough({2, 1}, {2, 9}).has_value());
  EXPECT_FALSE(LineThrough({2, 1}, {2, 1}).has_value());
  EXPECT_FALSE(LineThrough({0.0, 1}, {-0.0, 3}).has_value());
}

}  // namespace
