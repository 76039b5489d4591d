// The graph of up to three functions as points: the window onto the plane,
// the default window, the tick values of the axes, and the points of the
// plot area (two points per character cell, one above the other; 80 x 46 on
// an 80 x 25 screen, more on a larger window).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

inline constexpr int kPlotColumns = 80;
inline constexpr int kPlotPointRows = 46;

// The points of a plot area: one per column, two per row.
struct PlotGrid {
  int columns = kPlotColumns;
  int point_rows = kPlotPointRows;
};

using PlotFunction = std::function<double(double)>;

struct PlotRange {
  double min;
  double max;
  double Span() const { return max - min; }
  bool operator==(const PlotRange&) const = default;
};

struct PlotWindow {
  PlotRange x;
  PlotRange y;
  bool operator==(const PlotWindow&) const = default;
};

inline constexpr PlotRange kDefaultXRange{-10, 10};

// The y range for these sampled values: from the smallest to the largest
// finite one, with runaway values cut off, 0 taken in when near, and both
// ends rounded out to a round step.
PlotRange DefaultYRange(std::vector<double> values);
// The y range of the functions' samples across `x` (DefaultYRange).
PlotRange FittedYRange(const std::vector<PlotFunction>& functions, const PlotRange& x);
// x from -10 to 10 and the y range of the functions' samples there.
PlotWindow DefaultWindow(const std::vector<PlotFunction>& functions);

// The window moved by a quarter of its width (dx) or height (dy), each -1,
// 0 or 1; and zoomed around its centre (factor 2: twice as close).
PlotWindow Moved(const PlotWindow& window, int dx, int dy);
PlotWindow Zoomed(const PlotWindow& window, double factor);

// Round values between the ends of a range (not at the ends, not 0), about
// `divisions` steps apart over the range; a step is 1, 2 or 5 times a power of ten.
std::vector<double> TickValues(const PlotRange& range, int divisions);

// Where a value falls: its column 0..columns-1, its point row counted from
// the top; nothing outside the window.
std::optional<int> ColumnOf(const PlotWindow& window, double x, PlotGrid grid = {});
std::optional<int> PointRowOf(const PlotWindow& window, double y, PlotGrid grid = {});

// The points of the plot area, each empty or owned by the first function
// drawn through it.
class PlotRaster {
 public:
  static constexpr std::int8_t kEmpty = -1;
  explicit PlotRaster(PlotGrid grid = {})
      : grid_(grid), points_(static_cast<std::size_t>(grid.columns * grid.point_rows), kEmpty) {}
  PlotGrid Grid() const { return grid_; }
  int At(int column, int point_row) const { return points_[Index(column, point_row)]; }
  void Mark(int column, int point_row, int function) {
    std::int8_t& point = points_[Index(column, point_row)];
    if (point == kEmpty) point = static_cast<std::int8_t>(function);
  }

 private:
  std::size_t Index(int column, int point_row) const {
    return static_cast<std::size_t>(point_row * grid_.columns + column);
  }
  PlotGrid grid_;
  std::vector<std::int8_t> points_;
};

// Samples each function across the window and joins neighbouring samples
// with vertical strokes where the function is continuous; across a pole, a
// jump or an undefined stretch nothing is joined.
PlotRaster Rasterise(const std::vector<PlotFunction>& functions, const PlotWindow& window,
                     PlotGrid grid = {});
