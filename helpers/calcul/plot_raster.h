// The graph of up to three functions as points: the window onto the plane,
// the default window, the tick values of the axes, and the 80 x 46 points
// of the plot area (two points per character cell, one above the other).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

inline constexpr int kPlotColumns = 80;
inline constexpr int kPlotPointRows = 46;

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
// x from -10 to 10 and the y range of the functions' samples there.
PlotWindow DefaultWindow(const std::vector<PlotFunction>& functions);

// The window moved by a quarter of its width (dx) or height (dy), each -1,
// 0 or 1; and zoomed around its centre (factor 2: twice as close).
PlotWindow Moved(const PlotWindow& window, int dx, int dy);
PlotWindow Zoomed(const PlotWindow& window, double factor);

// Round values between the ends of a range (not at the ends, not 0), about
// `divisions` steps apart over the range; a step is 1, 2 or 5 times a power of ten.
std::vector<double> TickValues(const PlotRange& range, int divisions);

// Where a value falls: its column 0..79, its point row 0..45 counted from
// the top; nothing outside the window.
std::optional<int> ColumnOf(const PlotWindow& window, double x);
std::optional<int> PointRowOf(const PlotWindow& window, double y);

// The points of the plot area, each empty or owned by the first function
// drawn through it.
class PlotRaster {
 public:
  static constexpr std::int8_t kEmpty = -1;
  PlotRaster() { points_.fill(kEmpty); }
  int At(int column, int point_row) const { return points_[Index(column, point_row)]; }
  void Mark(int column, int point_row, int function) {
    std::int8_t& point = points_[Index(column, point_row)];
    if (point == kEmpty) point = static_cast<std::int8_t>(function);
  }

 private:
  static std::size_t Index(int column, int point_row) {
    return static_cast<std::size_t>(point_row * kPlotColumns + column);
  }
  std::array<std::int8_t, kPlotColumns * kPlotPointRows> points_;
};

// Samples each function across the window and joins neighbouring samples
// with vertical strokes where the function is continuous; across a pole, a
// jump or an undefined stretch nothing is joined.
PlotRaster Rasterise(const std::vector<PlotFunction>& functions, const PlotWindow& window);
