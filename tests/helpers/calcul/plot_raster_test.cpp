// The graph as points: the default window, ticks, moves and zooms, and how
// samples are joined (or not) into strokes.
#include "helpers/calcul/plot_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

PlotRange DefaultY(const PlotFunction& f) {
  return DefaultWindow({f}).y;
}

TEST(PlotRaster, DefaultYRangeFollowsTheSamplesButNotTheirRunaways) {
  struct Case {
    const char* name;
    PlotFunction f;
    PlotRange expected;
  };
  const Case cases[] = {
      {"x", [](double x) { return x; }, {-10, 10}},
      {"x^2", [](double x) { return x * x; }, {0, 100}},
      {"x^3", [](double x) { return x * x * x; }, {-1000, 1000}},
      {"sqrt(x)", [](double x) { return std::sqrt(x); }, {0, 3.2}},
      // Near a pole a few samples run away; the rest keeps the scale.
      {"1/x", [](double x) { return 1 / x; }, {-3, 3}},
      {"tan(x)", [](double x) { return std::tan(x); }, {-18, 18}},
      // 0 is taken in when near, not when far.
      {"x^2+1", [](double x) { return x * x + 1; }, {0, 110}},
      {"x+100", [](double x) { return x + 100; }, {90, 110}},
      {"-x^2-1", [](double x) { return -x * x - 1; }, {-110, 0}},
      // A constant: a line in the middle, 0 at the edge.
      {"3", [](double) { return 3.0; }, {0, 6}},
      {"-3", [](double) { return -3.0; }, {-6, 0}},
      {"0", [](double) { return 0.0; }, {-1, 1}},
      // Nowhere defined: the x range's.
      {"sqrt(-1)", [](double) { return kNaN; }, {-10, 10}},
      {"1e300*x*x", [](double x) { return 1e300 * x * x; }, {0, 1e302}},
      // Beyond the double range a span would be infinite: cut at half of it.
      {"1.5e307*x",
       [](double x) { return 1.5e307 * x; },
       {-std::numeric_limits<double>::max() / 2, std::numeric_limits<double>::max() / 2}},
      // So is the window of a constant beyond half the range (its middle
      // must not overflow).
      {"1e308", [](double) { return 1e308; }, {0, std::numeric_limits<double>::max() / 2}},
      {"-1e308", [](double) { return -1e308; }, {-std::numeric_limits<double>::max() / 2, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(DefaultY(c.f), c.expected) << c.name;

  // Several functions share one range.
  EXPECT_EQ(DefaultWindow({[](double x) { return x; }, [](double x) { return x * x; }}).y,
            (PlotRange{-10, 100}));
  EXPECT_EQ(DefaultYRange({2, 2, 4, std::numeric_limits<double>::infinity(), kNaN}),
            (PlotRange{2, 4}));
}

TEST(PlotRaster, TicksAreRoundValuesInsideTheRange) {
  struct Case {
    PlotRange range;
    int divisions;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {{-10, 10}, 10, {-8, -6, -4, -2, 2, 4, 6, 8}},
      {{0, 100}, 5, {20, 40, 60, 80}},
      {{-5, 15}, 5, {5, 10}},
      {{0, 0.7}, 5, {0.2, 0.4, 0.6}},
      {{-0.3, 0.3}, 6, {-0.2, -0.1, 0.1, 0.2}},
      {{1000000, 1000003}, 3, {1000001, 1000002}},
      {{5, 5}, 5, {}},
  };
  for (const Case& c : cases) {
    // Exact decimals, so that labels read 0.2, not 0.2000000000000001.
    EXPECT_EQ(TickValues(c.range, c.divisions), c.ticks) << c.range.min << " " << c.range.max;
  }
}

TEST(PlotRaster, MovesByAQuarterAndZoomsAroundTheCentre) {
  const PlotWindow window{{-10, 10}, {0, 100}};
  EXPECT_EQ(Moved(window, 1, 0), (PlotWindow{{-5, 15}, {0, 100}}));
  EXPECT_EQ(Moved(window, 0, -1), (PlotWindow{{-10, 10}, {-25, 75}}));
  EXPECT_EQ(Zoomed(window, 2), (PlotWindow{{-5, 5}, {25, 75}}));
  EXPECT_EQ(Zoomed(window, 0.5), (PlotWindow{{-20, 20}, {-50, 150}}));
}

TEST(PlotRaster, ColumnsAndPointRowsOfValues) {
  const PlotWindow window{{-10, 10}, {-10, 10}};
  EXPECT_EQ(ColumnOf(window, -10), 0);
  EXPECT_EQ(ColumnOf(window, 0), 40);
  EXPECT_EQ(ColumnOf(window, 10), 79);
  EXPECT_EQ(ColumnOf(window, 10.1), std::nullopt);
  EXPECT_EQ(PointRowOf(window, 10), 0);
  EXPECT_EQ(PointRowOf(window, 0), 23);
  EXPECT_EQ(PointRowOf(window, -10), 45);
  EXPECT_EQ(PointRowOf(window, kNaN), std::nullopt);
}

// The point rows marked in one column, top to bottom.
std::vector<int> MarkedRows(const PlotRaster& raster, int column) {
  std::vector<int> rows;
  for (int row = 0; row < kPlotPointRows; ++row) {
    if (raster.At(column, row) != PlotRaster::kEmpty) rows.push_back(row);
  }
  return rows;
}

TEST(PlotRaster, SteepCurvesAreJoinedPolesAndJumpsAreNot) {
  const PlotWindow window{{-10, 10}, {-10, 10}};
  // A steep line is one unbroken stroke from the top to the bottom.
  const PlotRaster steep = Rasterise({[](double x) { return 100 * x; }}, window);
  std::vector<int> rows;
  for (int column = 0; column < kPlotColumns; ++column) {
    for (int row : MarkedRows(steep, column)) rows.push_back(row);
  }
  std::vector<int> every_row(kPlotPointRows);
  for (int row = 0; row < kPlotPointRows; ++row) every_row[row] = row;
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  EXPECT_EQ(rows, every_row);

  // A jump inside column 40 (x from 0 to 0.25): only the two levels there.
  const PlotRaster jump = Rasterise({[](double x) { return x < 0.1 ? -5.0 : 5.0; }}, window);
  EXPECT_EQ(MarkedRows(jump, 40), (std::vector<int>{11, 34}));

  // A pole between two samples in column 40, the branches running off
  // opposite edges: nothing in the middle rows joins them.
  const PlotRaster pole = Rasterise({[](double x) { return 1 / (x - 0.1); }}, window);
  EXPECT_EQ(MarkedRows(pole, 40), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 45}));

  // Undefined samples stay empty and are not bridged.
  const PlotRaster root = Rasterise({[](double x) { return std::sqrt(x); }}, window);
  for (int column = 0; column < 40; ++column) EXPECT_TRUE(MarkedRows(root, column).empty());
  EXPECT_EQ(MarkedRows(root, 40), (std::vector<int>{22, 23}));
}

TEST(PlotRaster, FirstFunctionKeepsSharedPointsAndWildFunctionsStayCheap) {
  const PlotWindow window{{-10, 10}, {-10, 10}};
  const PlotRaster both =
      Rasterise({[](double) { return 0.0; }, [](double x) { return x; }}, window);
  EXPECT_EQ(both.At(40, 23), 0);
  EXPECT_EQ(both.At(79, 0), 1);

  // sin(1/x) oscillates without end near 0; refining stays bounded.
  long evaluations = 0;
  Rasterise({[&](double x) {
              ++evaluations;
              return 10 * std::sin(1 / x);
            }},
            window);
  EXPECT_LT(evaluations, 200000);
}

}  // namespace
