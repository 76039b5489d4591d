// A point of the plane, as the calculators read and compute it.
#pragma once

struct Point {
  double x = 0;
  double y = 0;
};
