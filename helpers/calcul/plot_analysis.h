// The points a pupil looks for on a graph, found from the functions alone
// (no screen): zeros, high and low points, inflection points and the
// intersections of two curves, over the x range of a window.
#pragma once

#include <vector>

#include "helpers/calcul/plot_raster.h"

enum class PointSearchKind { Zeros, Extrema, Inflections, Intersections };

enum class PointKind { Zero, High, Low, Inflection, Intersection };

struct CurvePoint {
  PointKind kind;
  double x;
  double y;
  int curve;       // the function's index
  int other = -1;  // the second curve of an intersection
};

// Why a search lists no points where it might: more of them than the
// window's columns can tell apart (sin(1/x) near 0), or a whole stretch of
// them (a function that is 0, two curves that are one).
enum class SearchNotice { None, TooMany, Stretch };

struct PointSearch {
  std::vector<CurvePoint> points;  // sorted by x; empty with a notice
  SearchNotice notice = SearchNotice::None;
};

// Searches every function (every pair for intersections) over `x`, sampled
// finely enough for `columns` columns. Each point is refined to the precision
// the function's values allow; poles and jumps give no points.
PointSearch SearchPoints(PointSearchKind kind, const std::vector<PlotFunction>& functions,
                         const PlotRange& x, int columns);
