// Where two lines meet.
#pragma once

#include "calc/line_input.h"
#include "console/exact_number.h"

struct Intersection {
  enum class Kind { Point, Parallel, Identical };
  Kind kind = Kind::Point;
  // The point S, kind Point only.
  ExactNumber x{};
  ExactNumber y{};
};

// Exact arithmetic and comparisons throughout: equal slopes are parallel, equal slopes
// and intercepts (or equal x of two vertical lines) the same line.
Intersection Intersect(const LineInput& l1, const LineInput& l2);
