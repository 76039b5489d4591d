// The explicit form y = m*x + t of the line through two points.
#pragma once

#include <optional>

#include "calc/point.h"

struct SlopeIntercept {
  double m = 0;
  double t = 0;
};

// Nothing when a.x == b.x (exactly): that line is parallel to the y-axis.
std::optional<SlopeIntercept> LineThrough(Point a, Point b);
