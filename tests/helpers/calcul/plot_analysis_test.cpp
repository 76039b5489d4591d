// The points of a graph found from its functions: each value table against
// exact or independently known answers, typed as a pupil types them.
#include "helpers/calcul/plot_analysis.h"

#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "helpers/calcul/expression.h"
#include "helpers/calcul/point_text.h"

namespace {

// The expected values are written with the double pi. They are compared after rounding to the
// digits the search reports, so its own rounding error in the last places does not show.
constexpr double kPi = std::numbers::pi;
// The width of the graph in columns. It bears on the result, because the search gives up when
// there is more than one point per two columns, here more than 40.
constexpr int kColumns = 80;

// Compiled functions of x, as the graph screen holds them.
struct Functions {
  // Each function holds a plain pointer to its evaluator, taken before the unique_ptr is moved
  // into the vector and is empty. The evaluator itself stays at its place on the heap when the
  // vector grows, so the pointers remain valid. A text that does not compile is recorded as a
  // failure, but the loop goes on.
  explicit Functions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      auto evaluator = std::make_unique<ExpressionEvaluator>(ExpressionEvaluator::Names::WithX);
      EXPECT_FALSE(evaluator->Compile(text)) << text;
      ExpressionEvaluator* e = evaluator.get();
      functions.push_back([e](double x) { return e->ValueAt(x); });
      evaluators.push_back(std::move(evaluator));
    }
  }
  // Owns what the functions point to, so the functions must not be used after this struct is gone.
  std::vector<std::unique_ptr<ExpressionEvaluator>> evaluators;
  std::vector<PlotFunction> functions;
};

PointSearch Search(PointSearchKind kind, const std::vector<std::string>& texts,
                   PlotRange x = {-10, 10}) {
  // The compiled functions live until the search has returned. The tests read from the result no
  // more than numbers, curve indexes and the notice, which do not need them.
  const Functions f(texts);
  return SearchPoints(kind, f.functions, x, kColumns);
}

struct Expected {
  double x;
  double y;
  PointKind kind;
};

// At least 12 significant digits (absolute near 0).
void ExpectClose(double actual, double expected, const std::string& what) {
  // Up to a size of 1 the tolerance is a flat 1e-12, above that it grows with the expected value:
  // 1/(6 pi), about 0.053, gets 1e-12, while 20 would get 2e-11.
  EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << what;
}

// The double evaluation leaves at least this many digits of a point.
constexpr int kLeastDoubleDigits = 10;

// Every digit shown is right, and there are enough of them.
void ExpectShown(double actual, int digits, double expected, const std::string& what) {
  // The search reports how many digits of a value it vouches for. Both numbers are written with
  // that many digits and the texts compared, so claiming too many digits fails on the text and
  // claiming too few fails on the minimum.
  EXPECT_GE(digits, kLeastDoubleDigits) << what;
  EXPECT_EQ(PointText(actual, digits), PointText(expected, digits)) << what;
}

std::string Shown(double value, int digits) {
  return PointText(value, digits);
}

// A window with the points expected in it, listed by rising x, the order in which they are
// compared with the result. For intersections, functions holds two texts.
struct Case {
  PointSearchKind kind;
  std::vector<std::string> functions;
  PlotRange x;
  std::vector<Expected> points;
};

TEST(PlotAnalysis, FindsThePointsOfTheValueTables) {
  using K = PointSearchKind;
  using P = PointKind;
  const double root2 = std::sqrt(2.0);
  // In the window -10 to 10 the place x = 0 is exactly 40 columns of 0.25 from the left. From -7.3
  // to 9.1 a column is 0.205 wide, and 0 lies 35.6 columns in, so a point at 0 has to be found off
  // the column grid. A change of sign alone is neither needed nor enough: x^2 has a zero without
  // one, while int(x)-0.9999 jumps at 1 from -0.9999 to 0.0001 and has none.
  const Case cases[] = {
      {K::Zeros, {"x^2-2"}, {-10, 10}, {{-root2, 0, P::Zero}, {root2, 0, P::Zero}}},
      {K::Zeros,
       {"x^3-6*x^2+11*x-6"},
       {-10, 10},
       {{1, 0, P::Zero}, {2, 0, P::Zero}, {3, 0, P::Zero}}},
      {K::Zeros,
       {"sin(x)"},
       {-7, 7},
       {{-2 * kPi, 0, P::Zero},
        {-kPi, 0, P::Zero},
        {0, 0, P::Zero},
        {kPi, 0, P::Zero},
        {2 * kPi, 0, P::Zero}}},
      // The double zero, where the curve touches the axis without crossing.
      {K::Zeros, {"x^2"}, {-10, 10}, {{0, 0, P::Zero}}},
      {K::Zeros, {"x^2"}, {-7.3, 9.1}, {{0, 0, P::Zero}}},
      {K::Zeros, {"(x-0.3)^2"}, {-7.3, 9.1}, {{0.3, 0, P::Zero}}},
      {K::Extrema, {"x^3-3*x"}, {-10, 10}, {{-1, 2, P::High}, {1, -2, P::Low}}},
      {K::Extrema, {"x*exp(-x)"}, {-10, 10}, {{1, 1 / std::numbers::e, P::High}}},
      {K::Extrema, {"x^2"}, {-7.3, 9.1}, {{0, 0, P::Low}}},
      {K::Extrema, {"x^4-2*x^2"}, {-10, 10}, {{-1, -1, P::Low}, {0, 0, P::High}, {1, -1, P::Low}}},
      {K::Extrema, {"sin(x)"}, {0, 7}, {{kPi / 2, 1, P::High}, {3 * kPi / 2, -1, P::Low}}},
      {K::Inflections, {"x^3-3*x"}, {-10, 10}, {{0, 0, P::Inflection}}},
      {K::Intersections,
       {"x^2", "x+2"},
       {-10, 10},
       {{-1, 1, P::Intersection}, {2, 4, P::Intersection}}},
      {K::Intersections,
       {"sin(x)", "cos(x)"},
       {0, 7},
       {{kPi / 4, std::sin(kPi / 4), P::Intersection},
        {5 * kPi / 4, std::sin(5 * kPi / 4), P::Intersection}}},
      // Zeros where the function begins or ends.
      {K::Zeros, {"sqrt(x-0.1)"}, {-10, 10}, {{0.1, 0, P::Zero}}},
      {K::Zeros, {"sqrt(1-x^2)"}, {-7.3, 9.1}, {{-1, 0, P::Zero}, {1, 0, P::Zero}}},
      {K::Zeros, {"sqrt(x-0.1)+1"}, {-10, 10}, {}},
      {K::Zeros, {"ln(x-0.1)"}, {-10, 10}, {{1.1, 0, P::Zero}}},
      // A tangent touches the parabola once.
      {K::Intersections, {"x^2", "2*x-1"}, {-10, 10}, {{1, 1, P::Intersection}}},
      // Poles and jumps are no zeros and no crossings.
      {K::Zeros, {"tan(x)"}, {-5, 5}, {{-kPi, 0, P::Zero}, {0, 0, P::Zero}, {kPi, 0, P::Zero}}},
      {K::Zeros, {"1/x"}, {-10, 10}, {}},
      {K::Zeros, {"1/x"}, {-7.3, 9.1}, {}},
      {K::Zeros, {"int(x)-0.5"}, {-10, 10}, {}},
      {K::Zeros, {"int(x)-0.9999"}, {-10, 10}, {}},
      {K::Intersections, {"tan(x)", "0.5"}, {-2, 2}, {{std::atan(0.5), 0.5, P::Intersection}}},
      {K::Intersections, {"1/x", "0"}, {-7.3, 9.1}, {}},
      {K::Intersections, {"1/x", "-1/x"}, {-7.3, 9.1}, {}},
      {K::Extrema, {"1/x^2"}, {-7.3, 9.1}, {}},
      {K::Extrema, {"tan(x)"}, {-5, 5}, {}},
      {K::Inflections, {"1/x"}, {-7.3, 9.1}, {}},
      {K::Inflections,
       {"tan(x)"},
       {-5, 5},
       {{-kPi, 0, P::Inflection}, {0, 0, P::Inflection}, {kPi, 0, P::Inflection}}},
      // A straight line has no turns and no inflections, whatever the rounding.
      {K::Extrema, {"2*x+1"}, {-10, 10}, {}},
      {K::Inflections, {"x-5"}, {-10, 10}, {}},
      {K::Inflections, {"0.1*x+0.7"}, {-13.7, 21.3}, {}},
  };
  for (const Case& c : cases) {
    std::string name = c.functions[0];
    for (std::size_t i = 1; i < c.functions.size(); ++i) name += "; " + c.functions[i];
    // The temporary Functions lives until the end of this statement, so the evaluators are there
    // for the whole search.
    const PointSearch found = SearchPoints(c.kind, Functions(c.functions).functions, c.x, kColumns);
    EXPECT_EQ(found.notice, SearchNotice::None) << name;
    // Collects the x values that were found, so a wrong count can be understood from the failure
    // message.
    std::string listed;
    for (const CurvePoint& p : found.points) listed += " " + std::to_string(p.x);
    // A difference in number has to end the test, as the loop below uses the same index for both
    // lists.
    ASSERT_EQ(found.points.size(), c.points.size()) << name << ":" << listed;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      const CurvePoint& p = found.points[i];
      ExpectShown(p.x, p.x_digits, c.points[i].x, name + " x" + std::to_string(i));
      ExpectShown(p.y, p.y_digits, c.points[i].y, name + " y" + std::to_string(i));
      EXPECT_EQ(found.points[i].kind, c.points[i].kind) << name << " " << i;
    }
  }
}

TEST(PlotAnalysis, RootsShowTheDigitsTheDoublesTellRight) {
  // The neighbouring doubles around sqrt(2) differ in the 15th digit
  // (1.41421356237309 and ..310): 14 digits are right.
  const PointSearch roots = Search(PointSearchKind::Zeros, {"x^2-2"});
  ASSERT_EQ(roots.points.size(), 2u);
  // sqrt(2) is 1.41421356237309505, which rounds to 1.4142135623731 at 14 digits.
  EXPECT_EQ(Shown(roots.points[1].x, roots.points[1].x_digits), "1.4142135623731");
  // Whole roots come out whole, a root at 0 as 0.
  const PointSearch cubic = Search(PointSearchKind::Zeros, {"x^3-6*x^2+11*x-6"});
  ASSERT_EQ(cubic.points.size(), 3u);
  // Compared as doubles without tolerance: a neighbour of 1 such as 0.9999999999999999 would fail.
  EXPECT_EQ(cubic.points[0].x, 1);
  EXPECT_EQ(cubic.points[2].x, 3);
  // The window reaches a little past -2 pi and 2 pi, about 6.283, so five zeros lie in it and the
  // one at 0 is the third.
  const PointSearch sine = Search(PointSearchKind::Zeros, {"sin(x)"}, {-6.9, 7.3});
  ASSERT_EQ(sine.points.size(), 5u);
  EXPECT_EQ(sine.points[2].x, 0);
  // Turning points read as the short decimals they are.
  const PointSearch turns = Search(PointSearchKind::Extrema, {"x^4-2*x^2"});
  ASSERT_EQ(turns.points.size(), 3u);
  EXPECT_EQ(Shown(turns.points[0].x, turns.points[0].x_digits), "-1");
  EXPECT_EQ(Shown(turns.points[2].x, turns.points[2].x_digits), "1");
  // The point is copied out, because the search result it comes from is gone after this statement.
  // at() throws if nothing was found, instead of reading past the end.
  const CurvePoint high = Search(PointSearchKind::Extrema, {"x*exp(-x)"}).points.at(0);
  EXPECT_EQ(Shown(high.x, high.x_digits), "1");
}

TEST(PlotAnalysis, IntersectionsNameBothCurves) {
  // curve and other are positions in this list, counted from 0, with the smaller one in curve. The
  // points are ordered by x and not by pairs of curves.
  const PointSearch found = Search(PointSearchKind::Intersections, {"x", "2", "-x"});
  ASSERT_EQ(found.points.size(), 3u);
  EXPECT_EQ(found.points[0].curve, 1);  // 2 and -x at -2
  EXPECT_EQ(found.points[0].other, 2);
  EXPECT_EQ(found.points[1].curve, 0);  // x and -x at 0
  EXPECT_EQ(found.points[1].other, 2);
  EXPECT_EQ(found.points[2].curve, 0);  // x and 2 at 2
  EXPECT_EQ(found.points[2].other, 1);
}

TEST(PlotAnalysis, SaysSoWhereTheWindowCannotTellThePointsApart) {
  // The zeros of sin(1/x) are at 1/(k pi) and crowd together without end towards 0, and its
  // turning points and inflections do the same. The search then answers with the notice and an
  // empty list, not with a part of the points.
  for (PointSearchKind kind :
       {PointSearchKind::Zeros, PointSearchKind::Extrema, PointSearchKind::Inflections}) {
    const PointSearch found = Search(kind, {"sin(1/x)"});
    EXPECT_EQ(found.notice, SearchNotice::TooMany) << static_cast<int>(kind);
    EXPECT_TRUE(found.points.empty()) << static_cast<int>(kind);
  }
  EXPECT_EQ(Search(PointSearchKind::Intersections, {"sin(1/x)", "0.5"}).notice,
            SearchNotice::TooMany);
  // More than one point per two columns would mark them side by side.
  EXPECT_EQ(Search(PointSearchKind::Zeros, {"sin(x)"}, {-150, 150}).notice, SearchNotice::TooMany);
  // The multiples of pi up to 60 go to 19 pi, about 59.7, which makes 19 on either side and the
  // one at 0: 39, just under the limit of 40. Up to 150 there would be 95.
  const PointSearch many = Search(PointSearchKind::Zeros, {"sin(x)"}, {-60, 60});
  EXPECT_EQ(many.notice, SearchNotice::None);
  EXPECT_EQ(many.points.size(), 39u);
  // Away from 0 the same function has a countable few.
  const PointSearch far = Search(PointSearchKind::Zeros, {"sin(1/x)"}, {0.05, 1});
  EXPECT_EQ(far.notice, SearchNotice::None);
  ASSERT_EQ(far.points.size(), 6u);
  ExpectClose(far.points.front().x, 1 / (6 * kPi), "1/(6 pi)");
  ExpectClose(far.points.back().x, 1 / kPi, "1/pi");
  // A whole stretch of zeros, and curves that are one.
  EXPECT_EQ(Search(PointSearchKind::Zeros, {"0"}).notice, SearchNotice::Stretch);
  // int(x) is 0 on the whole stretch from 0 up to 1, so there is no single point to name.
  EXPECT_EQ(Search(PointSearchKind::Zeros, {"int(x)"}).notice, SearchNotice::Stretch);
  // 2*x-x gives the same value as x at any place, so the two curves coincide over the whole
  // window.
  EXPECT_EQ(Search(PointSearchKind::Intersections, {"x", "2*x-x"}).notice, SearchNotice::Stretch);
}

// Curves computed exactly in PreciseReal, as the precise evaluation gives
// them: every point found shows 15 right digits.
namespace exact {

using Precise = std::function<PreciseReal(const PreciseReal&)>;

// Builds both views of one function: the precise one, which returns nullopt where defined says no,
// and a double one that calls it and turns a missing value into NaN. Both capture by value, so the
// curve does not depend on the arguments. Leaving out defined means that the function has a value
// everywhere. It is a plain function pointer, so a lambda passed for it must not capture anything.
AnalysedCurve Curve(Precise f, bool (*defined)(const PreciseReal&) = nullptr) {
  PreciseFunction precise = [f, defined](const PreciseReal& x) -> std::optional<PreciseReal> {
    if (defined && !defined(x)) return std::nullopt;
    return f(x);
  };
  PlotFunction value = [precise](double x) {
    const std::optional<PreciseReal> y = precise(x);
    return y ? static_cast<double>(*y) : std::numeric_limits<double>::quiet_NaN();
  };
  constexpr int kExactDigits = 45;
  return {value, precise, kExactDigits};
}

// Taken in the precise type from the start. A double pi is right to about 16 digits, and
// converting it afterwards would carry its error into the values of tan(x°).
const PreciseReal kPrecisePi = boost::math::constants::pi<PreciseReal>();

// Expected values are texts here, written as PointText gives them: no zero before the point and
// none at the end. So sqrt(2) with 15 digits, 1.41421356237310, reads 1.4142135623731.
struct ShownPoint {
  std::string x;
  std::string y;
  PointKind kind;
};

struct ExactCase {
  const char* name;
  PointSearchKind kind;
  AnalysedCurve curve;
  PlotRange x;
  std::vector<ShownPoint> points;
};

TEST(PlotAnalysis, ExactCurvesShowFifteenRightDigits) {
  using K = PointSearchKind;
  using P = PointKind;
  // Keeps x*ln(x) without a value at 0 and below, so its limit 0 there cannot pass for a zero.
  const auto positive = [](const PreciseReal& x) { return x > 0; };
  const auto cos_nonzero = [](const PreciseReal& x) { return cos(x) != 0; };
  // At -2 and 2 the curve abs(x^2-4) has corners, which count as low points but not as
  // inflections. sin(x)/x turns where tan(x) = x, at about 4.493 and 7.725; the window starts at
  // 0.5 and leaves out the high point at 0. The tenth in sqrt(x-0.1) is built from text, since a
  // double 0.1 would bring its rounding error along.
  const ExactCase cases[] = {
      {"x^2-2",
       K::Zeros,
       Curve([](const PreciseReal& x) { return x * x - 2; }),
       {-10, 10},
       {{"-1.4142135623731", "0", P::Zero}, {"1.4142135623731", "0", P::Zero}}},
      {"sin(x)",
       K::Extrema,
       Curve([](const PreciseReal& x) { return sin(x); }),
       {-kPi, kPi},
       {{"-1.5707963267949", "-1", P::Low}, {"1.5707963267949", "1", P::High}}},
      // Corners are high and low points where they are ones.
      {"abs(x^2-4)",
       K::Extrema,
       Curve([](const PreciseReal& x) { return abs(x * x - 4); }),
       {-10, 10},
       {{"-2", "0", P::Low}, {"0", "4", P::High}, {"2", "0", P::Low}}},
      // x*ln(x) tends to 0 at 0 but has no value there.
      {"x*ln(x)",
       K::Zeros,
       Curve([](const PreciseReal& x) { return x * log(x); }, positive),
       {-10, 10},
       {{"1", "0", P::Zero}}},
      {"sqrt(x-0.1)",
       K::Zeros,
       Curve([](const PreciseReal& x) { return sqrt(x - PreciseReal("0.1")); },
             [](const PreciseReal& x) { return x >= PreciseReal("0.1"); }),
       {-10, 10},
       {{".1", "0", P::Zero}}},
      // Jumps and corners are no inflection points.
      {"int(x)",
       K::Inflections,
       Curve([](const PreciseReal& x) { return floor(x); }),
       {-10, 10},
       {}},
      {"int(x)-0.5",
       K::Inflections,
       Curve([](const PreciseReal& x) { return floor(x) - PreciseReal("0.5"); }),
       {-10, 10},
       {}},
      {"abs(x^2-4)",
       K::Inflections,
       Curve([](const PreciseReal& x) { return abs(x * x - 4); }),
       {-10, 10},
       {}},
      // None beside the poles either.
      {"tan(x)",
       K::Inflections,
       Curve([](const PreciseReal& x) { return tan(x); }, cos_nonzero),
       {-5, 5},
       {{"-3.14159265358979", "0", P::Inflection},
        {"0", "0", P::Inflection},
        {"3.14159265358979", "0", P::Inflection}}},
      {"tan(x°)",
       K::Inflections,
       Curve([](const PreciseReal& x) { return tan(x * kPrecisePi / 180); }),
       {-200, 200},
       {{"-180", "0", P::Inflection}, {"0", "0", P::Inflection}, {"180", "0", P::Inflection}}},
      {"sin(x)/x",
       K::Extrema,
       Curve([](const PreciseReal& x) { return x == 0 ? PreciseReal(1) : sin(x) / x; }),
       {0.5, 10},
       {{"4.49340945790906", "-.217233628211222", P::Low},
        {"7.72525183693771", ".128374553525899", P::High}}},
  };
  for (const ExactCase& c : cases) {
    // The search takes a list of curves, so the single one is wrapped in braces.
    const PointSearch found = SearchPoints(c.kind, {c.curve}, c.x, kColumns);
    EXPECT_EQ(found.notice, SearchNotice::None) << c.name;
    std::string listed;
    for (const CurvePoint& p : found.points) {
      listed += " (" + Shown(p.x, p.x_digits) + " | " + Shown(p.y, p.y_digits) + ")";
    }
    ASSERT_EQ(found.points.size(), c.points.size()) << c.name << ":" << listed;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      const CurvePoint& p = found.points[i];
      // The digit count comes from the search as well, so a value that is right but claims fewer
      // than the expected digits gives a shorter text and fails.
      EXPECT_EQ(Shown(p.x, p.x_digits), c.points[i].x) << c.name << listed;
      EXPECT_EQ(Shown(p.y, p.y_digits), c.points[i].y) << c.name << listed;
      EXPECT_EQ(p.kind, c.points[i].kind) << c.name << " " << i;
    }
  }
}

}  // namespace exact

}  // namespace
