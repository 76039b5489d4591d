#include "calc/line_through_points_math.h"

#include "calc/extended.h"

std::optional<SlopeIntercept> LineThrough(Point a, Point b) {
  if (b.x == a.x) return std::nullopt;
  SlopeIntercept line;
  line.m = static_cast<double>((Extended{b.y} - a.y) / (Extended{b.x} - a.x));
  // From the stored slope, rounded to a double.
  line.t = static_cast<double>(Extended{a.y} - Extended{line.m} * a.x);
  return line;
}
