#include "calc/line_intersection_math.h"

#include "calc/extended.h"

Intersection Intersect(const LineInput& l1, const LineInput& l2) {
  using Kind = Intersection::Kind;
  if (l1.vertical && l2.vertical) return {l1.a.x == l2.a.x ? Kind::Identical : Kind::Parallel};
  if (l1.vertical)
    return {Kind::Point, l1.a.x, static_cast<double>(Extended{l2.m} * l1.a.x + l2.t)};
  if (l2.vertical)
    return {Kind::Point, l2.a.x, static_cast<double>(Extended{l1.m} * l2.a.x + l1.t)};
  if (l1.m == l2.m) return {l1.t == l2.t ? Kind::Identical : Kind::Parallel};
  const auto x = static_cast<double>((Extended{l2.t} - l1.t) / (Extended{l1.m} - l2.m));
  // From the stored x, rounded to a double.
  return {Kind::Point, x, static_cast<double>(Extended{l1.m} * x + l1.t)};
}
