// The explicit form y = m*x + t of the line through two points, exactly.
#pragma once

#include "calc/point.h"
#include "console/exact_number.h"

struct LineThroughPointsResult {
  enum class Kind {
    Line,       // m and t hold the explicit form
    Vertical,   // equal x, different y: the line x = a.x, parallel to the y-axis
    SamePoint,  // A = B: two equal points fix no line
  };
  Kind kind = Kind::Line;
  ExactNumber m{};
  ExactNumber t{};
};

LineThroughPointsResult LineThrough(const Point& a, const Point& b);
