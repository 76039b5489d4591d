/*
 * Tests equal points before equal x, as they would otherwise count as a vertical line.
 */
#include "calc/line_through_points_math.h"

LineThroughPointsResult LineThrough(const Point& a, const Point& b) {
  using Kind = LineThroughPointsResult::Kind;
  if (a == b) return {Kind::SamePoint};
  if (b.x == a.x) return {Kind::Vertical};
  const ExactNumber m = (b.y - a.y) / (b.x - a.x);
  return {Kind::Line, m, a.y - m * a.x};
}
