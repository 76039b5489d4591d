// The points a pupil looks for on a graph, found from the functions alone
// (no screen): zeros, high and low points, inflection points and the
// intersections of two curves, over the x range of a window.
#pragma once

#include <vector>

#include "helpers/calcul/plot_raster.h"
#include "helpers/calcul/precise_real.h"

enum class PointSearchKind { Zeros, Extrema, Inflections, Intersections };

// calcul shows 15 significant digits.
inline constexpr int kShownDigits = 15;

enum class PointKind { Zero, High, Low, Inflection, Intersection };

// A point found: x and y as the doubles nearest the decimals of their
// right digits.
struct CurvePoint {
  PointKind kind;
  double x;
  double y;
  int curve;       // the function's index
  int other = -1;  // the second curve of an intersection
  // The significant digits of x and y that are right (up to 15).
  int x_digits = kShownDigits;
  int y_digits = kShownDigits;
};

// Why a search lists no points where it might: more of them than the
// window's columns can tell apart (sin(1/x) near 0), or a whole stretch of
// them (a function that is 0, two curves that are one).
enum class SearchNotice { None, TooMany, Stretch };

struct PointSearch {
  std::vector<CurvePoint> points;  // sorted by x; empty with a notice
  SearchNotice notice = SearchNotice::None;
};

// A curve as the analysis takes it: in double for the search across the
// window, in PreciseReal for refining each point found, with how many
// significant digits of its precise values are right.
struct AnalysedCurve {
  PlotFunction value;
  PreciseFunction precise;
  int precise_digits;
};

// The significant digits a double evaluation gets right.
inline constexpr int kDoubleDigits = 15;

// A curve known only in double, its precise values those doubles.
AnalysedCurve CurveFromDouble(PlotFunction f);

// Searches every function (every pair for intersections) over `x`, sampled
// finely enough for `columns` columns. Each point is refined to the precision
// the curve's precise values allow, and carries the digits that are right;
// poles and jumps give no points, and a corner is a high or low point.
PointSearch SearchPoints(PointSearchKind kind, const std::vector<AnalysedCurve>& curves,
                         const PlotRange& x, int columns);
// The same for curves known only in double.
PointSearch SearchPoints(PointSearchKind kind, const std::vector<PlotFunction>& functions,
                         const PlotRange& x, int columns);
