// One straight line as the intersection calculator reads it: by slope and
// intercept or by two points.
#pragma once

#include <cstdint>

#include "calc/point.h"
#include "console/exact_number.h"

enum class LineForm : std::int16_t { Explicit = 1, TwoPoints = 2 };

struct LineInput {
  LineForm form = LineForm::Explicit;
  // Entered (explicit form) or computed from the points (not vertical).
  ExactNumber m{};
  ExactNumber t{};
  // The two points, two-point form only.
  Point a;
  Point b;
  // Two points with equal x: the line is x = a.x; m and t are not computed.
  bool vertical = false;
};
