// A point of the plane, as the calculators read and compute it.
#pragma once

#include "console/exact_number.h"

struct Point {
  ExactNumber x{};
  ExactNumber y{};

  bool operator==(const Point&) const = default;
};
