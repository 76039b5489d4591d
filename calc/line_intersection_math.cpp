/*
 * Sorts out vertical and equal-slope lines before dividing by the slope difference.
 */
#include "calc/line_intersection_math.h"

Intersection Intersect(const LineInput& l1, const LineInput& l2) {
  using Kind = Intersection::Kind;
  if (l1.vertical && l2.vertical) return {l1.a.x == l2.a.x ? Kind::Identical : Kind::Parallel};
  if (l1.vertical) return {Kind::Point, l1.a.x, l2.m * l1.a.x + l2.t};
  if (l2.vertical) return {Kind::Point, l2.a.x, l1.m * l2.a.x + l1.t};
  if (l1.m == l2.m) return {l1.t == l2.t ? Kind::Identical : Kind::Parallel};
  // y = 2x + 1 and y = -x + 4 give x = 3 / 3 = 1 and y = 3.
  const ExactNumber x = (l2.t - l1.t) / (l1.m - l2.m);
  return {Kind::Point, x, l1.m * x + l1.t};
}
