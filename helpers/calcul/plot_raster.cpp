#include "helpers/calcul/plot_raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Samples per column: the graph is sampled four times per column, and
// neighbouring samples are refined further where the curve is steep.
constexpr int kSamplesPerColumn = 4;
// The samples that set a y range, whatever the size of the window.
constexpr int kRangeSamples = kPlotColumns * kSamplesPerColumn;
// How often a stretch between two samples is halved before a rise that does
// not shrink counts as a jump, and how many evaluations one stretch may cost
// (so that a wildly oscillating function like sin(1/x) stays quick).
constexpr int kMaxHalvings = 30;
constexpr int kEvaluationsPerStretch = 256;

// 1, 2 or 5 times a power of ten; multiples are computed from the decimal
// digits, so that 3 steps of 0.1 give exactly the double nearest 0.3.
struct RoundStep {
  int digit;     // 1, 2 or 5
  int exponent;  // power of ten

  double Multiple(double k) const {
    const double power = std::pow(10.0, std::abs(exponent));
    return exponent >= 0 ? k * digit * power : k * digit / power;
  }
  double Value() const { return Multiple(1); }
};

// The smallest round step of at least `at_least` (a positive finite value).
RoundStep RoundStepOf(double at_least) {
  int exponent = static_cast<int>(std::floor(std::log10(at_least)));
  for (;; ++exponent) {
    for (int digit : {1, 2, 5}) {
      const RoundStep step{digit, exponent};
      if (step.Value() >= at_least * (1 - 1e-12)) return step;
    }
  }
}

// The continuous point row of y: 0 at the top edge, point_rows at the bottom edge.
double PointY(const PlotWindow& window, double y, PlotGrid grid) {
  return (window.y.max - y) / window.y.Span() * grid.point_rows;
}

// Draws one function into the raster.
class Tracer {
 public:
  Tracer(const PlotFunction& function, int index, const PlotWindow& window, PlotRaster& raster)
      : function_(function), index_(index), window_(window), raster_(raster) {}

  void Trace() {
    const int samples = grid_.columns * kSamplesPerColumn;
    const double step = window_.x.Span() / samples;
    std::optional<Sample> previous;
    for (int i = 0; i <= samples; ++i) {
      const std::optional<Sample> sample = At(window_.x.min + i * step);
      if (sample && previous) {
        budget_ = kEvaluationsPerStretch;
        Join(*previous, *sample, kMaxHalvings);
      }
      previous = sample;
    }
  }

 private:
  struct Sample {
    double x;
    double point_y;
  };

  // The sample at x, marked in the raster; nothing where f is not finite.
  std::optional<Sample> At(double x) {
    const double y = function_(x);
    if (!std::isfinite(y)) return std::nullopt;
    const Sample sample{x, PointY(window_, y, grid_)};
    if (Visible(sample.point_y)) {
      const int column = std::clamp(
          static_cast<int>(std::floor((x - window_.x.min) / window_.x.Span() * grid_.columns)), 0,
          grid_.columns - 1);
      const int row = std::min(static_cast<int>(sample.point_y), grid_.point_rows - 1);
      raster_.Mark(column, row, index_);
    }
    return sample;
  }

  // Fills the points between two samples more than one point row apart by
  // halving the stretch until neighbouring samples touch; a rise that is
  // still there after every halving is a pole or a jump and stays open.
  void Join(const Sample& a, const Sample& b, int halvings) {
    if (std::fabs(a.point_y - b.point_y) <= 1) return;
    const bool both_above = a.point_y < 0 && b.point_y < 0;
    const bool both_below = a.point_y > grid_.point_rows && b.point_y > grid_.point_rows;
    if (both_above || both_below || halvings == 0 || budget_ == 0) return;
    --budget_;
    const std::optional<Sample> middle = At((a.x + b.x) / 2);
    if (!middle) return;
    Join(a, *middle, halvings - 1);
    Join(*middle, b, halvings - 1);
  }

  bool Visible(double point_y) const { return point_y >= 0 && point_y <= grid_.point_rows; }

  const PlotFunction& function_;
  int index_;
  const PlotWindow& window_;
  PlotRaster& raster_;
  PlotGrid grid_ = raster_.Grid();
  int budget_ = 0;
};

}  // namespace

PlotRange DefaultYRange(std::vector<double> values) {
  std::erase_if(values, [](double v) { return !std::isfinite(v); });
  if (values.empty()) return {-10, 10};
  std::sort(values.begin(), values.end());
  double low = values.front();
  double high = values.back();
  // Near a pole a few samples run away and would squeeze the rest of the
  // graph into a line. The middle 90 % of the samples set the scale: the
  // range ends at most one such spread beyond them. Then 0 is taken in when
  // near, and the ends are rounded out to a twentieth of the span (1, 2 or
  // 5 times a power of ten), so that the footer shows short numbers.
  const std::size_t last = values.size() - 1;
  const double p5 = values[last * 5 / 100];
  const double p95 = values[last - last * 5 / 100];
  const double spread = p95 - p5;
  low = std::max(low, p5 - spread);
  high = std::min(high, p95 + spread);
  // 0 is taken in when it lies within a quarter of the span, so the x axis
  // shows whenever the graph comes near it.
  if (low > 0 && low <= (high - low) / 4) low = 0;
  if (high < 0 && -high <= (high - low) / 4) high = 0;
  // A constant (or nearly constant) function: a line in the middle.
  if (high - low <= 1e-9 * std::max(1.0, std::fabs(low))) {
    // Halved first: the sum of two values beyond half the double range overflows.
    const double centre = low / 2 + high / 2;
    const double half = std::max(1.0, std::fabs(centre));
    low = centre - half;
    high = centre + half;
  }
  // The span must stay a double: values near the ends of the double range
  // are cut at half of it.
  if (!std::isfinite(high - low)) {
    const double half_range = std::numeric_limits<double>::max() / 2;
    return {std::max(low, -half_range), std::min(high, half_range)};
  }
  const RoundStep step = RoundStepOf((high - low) / 20);
  const double rounded_low = step.Multiple(std::floor(low / step.Value()));
  const double rounded_high = step.Multiple(std::ceil(high / step.Value()));
  // Beyond the range of doubles the ends stay as they are.
  if (std::isfinite(rounded_low) && std::isfinite(rounded_high)) return {rounded_low, rounded_high};
  return {low, high};
}

PlotRange FittedYRange(const std::vector<PlotFunction>& functions, const PlotRange& x) {
  std::vector<double> values;
  const double step = x.Span() / kRangeSamples;
  for (const PlotFunction& function : functions) {
    for (int i = 0; i <= kRangeSamples; ++i) values.push_back(function(x.min + i * step));
  }
  return DefaultYRange(std::move(values));
}

PlotWindow DefaultWindow(const std::vector<PlotFunction>& functions) {
  return {kDefaultXRange, FittedYRange(functions, kDefaultXRange)};
}

PlotWindow Moved(const PlotWindow& window, int dx, int dy) {
  const double shift_x = dx * window.x.Span() / 4;
  const double shift_y = dy * window.y.Span() / 4;
  return {{window.x.min + shift_x, window.x.max + shift_x},
          {window.y.min + shift_y, window.y.max + shift_y}};
}

PlotWindow Zoomed(const PlotWindow& window, double factor) {
  const auto zoom = [factor](const PlotRange& range) {
    const double centre = (range.min + range.max) / 2;
    const double half = range.Span() / 2 / factor;
    return PlotRange{centre - half, centre + half};
  };
  return {zoom(window.x), zoom(window.y)};
}

std::vector<double> TickValues(const PlotRange& range, int divisions) {
  std::vector<double> ticks;
  const double span = range.Span();
  if (!(span > 0) || !std::isfinite(span)) return ticks;
  const RoundStep step = RoundStepOf(span / divisions);
  const double first = std::ceil(range.min / step.Value());
  for (int k = 0; k <= divisions + 1; ++k) {
    const double value = step.Multiple(first + k);
    if (value >= range.max) break;
    if (value > range.min && value != 0) ticks.push_back(value);
  }
  return ticks;
}

std::optional<int> ColumnOf(const PlotWindow& window, double x, PlotGrid grid) {
  if (!(x >= window.x.min && x <= window.x.max)) return std::nullopt;
  const int column = static_cast<int>((x - window.x.min) / window.x.Span() * grid.columns);
  return std::min(column, grid.columns - 1);
}

std::optional<int> PointRowOf(const PlotWindow& window, double y, PlotGrid grid) {
  if (!(y >= window.y.min && y <= window.y.max)) return std::nullopt;
  return std::min(static_cast<int>(PointY(window, y, grid)), grid.point_rows - 1);
}

PlotRaster Rasterise(const std::vector<PlotFunction>& functions, const PlotWindow& window,
                     PlotGrid grid) {
  PlotRaster raster(grid);
  for (std::size_t i = 0; i < functions.size(); ++i) {
    Tracer(functions[i], static_cast<int>(i), window, raster).Trace();
  }
  return raster;
}
