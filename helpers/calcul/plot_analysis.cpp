#include "helpers/calcul/plot_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ios>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "helpers/calcul/plot_refinement.h"

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// Samples per column of the fine grid. Every other sample makes the coarse
// grid; where the two see a different number of sign changes, the curve
// changes faster than the window can show.
constexpr int kSamplesPerColumn = 8;
// How many zero-signed samples may stand between the two signs of a change
// (x^2 sampled at 0 has a first difference of exactly 0 there).
constexpr int kLongestQuietRun = 3;
// A point touches 0 (a double zero) where its value is this small beside the
// samples around it.
constexpr double kTouchRatio = 1e-10;
// More points of one curve than one per this many columns are more than the
// window can show apart (their marks would touch), and would take long.
constexpr int kColumnsPerPoint = 2;
// A value has shrunk to a zero where it is this share of the samples it
// started from: far above what rounding leaves of a real zero at neighbouring
// doubles, far below what a jump or a pole leaves there.
constexpr double kShrunkShare = 1e-6;
// How far, as a share of the window's span, a point may move to read as a
// shorter decimal: a derivative's zero is known to about 13 digits of the
// window, so a move below that changes only digits that were noise.
constexpr double kDecimalReach = 1e-12;
// A derivative's zero in double is known to about 13 digits of the window:
// one digit short of that.
constexpr int kSnappedDigits = 12;
// Every double is told by this many significant digits, so the search for a
// shorter decimal ends at the value itself.
constexpr int kMostDigits = std::numeric_limits<double>::max_digits10;

using Function = PlotFunction;

// A value that has shrunk to a zero where the precise bracket ends are this
// small beside the values the bracket started from (or within the noise).
constexpr double kPreciseShrunkShare = 1e-6;
// The room of a derivative's estimate: its zero found with two steps may
// differ by this share of the step at a smooth turn (by the whole step at a
// corner, where no inflection is).
constexpr double kSmoothShiftOfStep = 0.25;
// How many grid steps either side give a value's size around a point.
constexpr int kScaleReach = 6;
// A corner is halved down to PreciseReal's digits at the most.
constexpr int kMostCornerHalvings = 170;

// A point found: its double, its digits, and the precise interval it lies in.
struct Spot {
  double x;
  int digits;
  PreciseInterval where;
};

Spot SpotAt(double x, int digits = kShownDigits) {
  return {x, digits, {x, x}};
}

// The interval [low - room, high + room].
PreciseInterval Widened(const PreciseInterval& i, const PreciseReal& room) {
  return {i.low - room, i.high + room};
}

// The sampled grid over the x range.
struct Grid {
  PlotRange range;
  int intervals;
  double X(int i) const {
    if (i == intervals) return range.max;
    return range.min + range.Span() * i / intervals;
  }
  double Step() const { return range.Span() / intervals; }
};

// One sampled sequence: a value per grid point and how much of it may be
// rounding noise; not a number where it is undefined.
struct Sequence {
  std::vector<double> values;
  std::vector<double> noise;
};

int SignOf(double value, double noise) {
  if (value > noise) return 1;
  if (value < -noise) return -1;
  return 0;
}

// A change of sign between two grid points, with only quiet samples between.
struct Bracket {
  int low;
  int high;
};

// The sign changes of a sequence on every `stride`-th grid point.
std::vector<Bracket> SignChanges(const Sequence& s, int stride) {
  std::vector<Bracket> brackets;
  int last = -1;  // the last grid point with a sign, -1 for none
  int last_sign = 0;
  for (std::size_t i = 0; i < s.values.size(); i += static_cast<std::size_t>(stride)) {
    const double value = s.values[i];
    if (std::isnan(value)) {
      last = -1;
      continue;
    }
    const int sign = SignOf(value, s.noise[i]);
    if (sign == 0) continue;
    const int index = static_cast<int>(i);
    if (last >= 0 && sign != last_sign && (index - last) / stride <= kLongestQuietRun + 1) {
      brackets.push_back({last, index});
    }
    last = index;
    last_sign = sign;
  }
  return brackets;
}

// Bisects [a, b], where g has opposite signs at the ends (`sign_a` at a),
// down to neighbouring doubles or an exact zero. Nothing where g is
// undefined inside.
std::optional<std::pair<double, double>> Bisect(const Function& g, double a, double b, int sign_a) {
  return Halve(a, b, /*try_zero=*/true, [&g, sign_a](double m) {
    const double value = g(m);
    if (std::isnan(value)) return Half::Undefined;
    if (value == 0) return Half::Found;
    return (value > 0) == (sign_a > 0) ? Half::First : Half::Second;
  });
}

// The point of [a, b] where |g| is least: the shortest decimal within the
// bracket that is as good as its ends, so that a root at 1 reads 1.
double Settle(const Function& g, double a, double b) {
  if (a == b) return a;
  double best = std::fabs(g(a)) <= std::fabs(g(b)) ? a : b;
  double best_value = std::fabs(g(best));
  const double middle = a + (b - a) / 2;
  const std::optional<double> candidate =
      ShortestDecimal(middle, kMostDigits, [a, b](double c) { return c >= a && c <= b; });
  if (candidate && std::fabs(g(*candidate)) <= best_value) best = *candidate;
  return best;
}

// The searches over one function (or the difference of two curves).
class Analyser {
 public:
  Analyser(const AnalysedCurve& curve, const PlotRange& range, int columns,
           PreciseFunction shown = {})
      : f_(curve.value),
        p_(curve.precise),
        shown_(std::move(shown)),
        noise_(pow(PreciseReal(10), -curve.precise_digits)),
        grid_{range, std::max(columns, 1) * kSamplesPerColumn} {
    // The stencils' steps: a share of the window's span, small beside what
    // the window shows of the curve (their error falls with h^4 and h^6)
    // and large against rounding (wider for f'', which divides by h
    // squared); at the least a share of the window's distance from 0, so
    // that x and x + h stay many doubles apart.
    constexpr double kFirstStepOfSpan = 5e-5;
    constexpr double kFirstStepOfScale = 1e-7;
    constexpr double kSecondStepOfSpan = 2e-3;
    constexpr double kSecondStepOfScale = 1e-5;
    const double scale = std::max(std::fabs(range.min), std::fabs(range.max));
    h1_ = std::max(range.Span() * kFirstStepOfSpan, scale * kFirstStepOfScale);
    h2_ = std::max(range.Span() * kSecondStepOfSpan, scale * kSecondStepOfScale);
    samples_.reserve(static_cast<std::size_t>(grid_.intervals) + 1);
    for (int i = 0; i <= grid_.intervals; ++i) {
      const double y = f_(grid_.X(i));
      samples_.push_back(std::isfinite(y) ? y : std::numeric_limits<double>::quiet_NaN());
    }
  }

  // The zeros: sign changes refined, exact zeros on the grid, and the high
  // and low points that touch 0.
  PointSearch Zeros(int curve, PointKind kind) const {
    for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
      if (samples_[i] == 0 && samples_[i + 1] == 0) return {{}, SearchNotice::Stretch};
    }
    std::optional<std::vector<Spot>> xs = CrossingXs(1, {});
    const std::optional<std::vector<Spot>> coarse =
        xs ? CrossingXs(2, *xs) : std::optional<std::vector<Spot>>();
    if (!xs || !coarse || xs->size() != coarse->size()) return {{}, SearchNotice::TooMany};
    const PointSearch turns = Extrema(curve);
    if (turns.notice == SearchNotice::None) {
      for (const CurvePoint& p : turns.points) {
        if (Touches(p)) xs->push_back({p.x, p.x_digits, {p.x, p.x}});
      }
    }
    // Zeros this near, as a share of a step, are one found twice (a crossing
    // and a touching point, or the two sides of an exact zero of the grid).
    constexpr double kSameZeroShare = 1e-9;
    std::sort(xs->begin(), xs->end(), [](const Spot& a, const Spot& b) { return a.x < b.x; });
    xs->erase(std::unique(xs->begin(), xs->end(),
                          [&](const Spot& a, const Spot& b) {
                            return b.x - a.x <= grid_.Step() * kSameZeroShare;
                          }),
              xs->end());
    if (Crowded(XsOf(*xs))) return {{}, SearchNotice::TooMany};
    PointSearch search;
    for (const Spot& s : *xs) {
      CurvePoint p{kind, s.x, 0.0, curve};
      p.x_digits = s.digits;
      if (shown_) {
        const KnownNumber y = ValueOver(shown_, s.where);
        p.y = y.value;
        p.y_digits = y.digits;
      }
      search.points.push_back(p);
    }
    return search;
  }

  PointSearch Extrema(int curve) const {
    return Turns(
        FirstDifferences(), 1, curve,
        [this](double x, double scale) { return FirstDerivative(x, h1_ * scale); },
        [](const CurvePoint& p, int sign_a) {
          CurvePoint q = p;
          q.kind = sign_a > 0 ? PointKind::High : PointKind::Low;
          return q;
        });
  }

  PointSearch Inflections(int curve) const {
    return Turns(
        SecondDifferences(), 2, curve,
        [this](double x, double scale) { return SecondDerivative(x, h2_ * scale); },
        [](const CurvePoint& p, int) {
          CurvePoint q = p;
          q.kind = PointKind::Inflection;
          return q;
        });
  }

 private:
  // The zeros where the sign changes, seen on every `stride`-th sample:
  // exact zeros of the grid and refined brackets. Nothing when there are
  // too many to refine in the time of a key.
  // `known`: the zeros found on a finer look, taken where one lies alone in
  // a bracket instead of refining it again.
  std::optional<std::vector<Spot>> CrossingXs(int stride, const std::vector<Spot>& known) const {
    const Sequence values{samples_, std::vector<double>(samples_.size(), 0.0)};
    const std::vector<Bracket> brackets = SignChanges(values, stride);
    if (brackets.size() > MostPoints()) return std::nullopt;
    std::vector<Spot> xs;
    for (std::size_t i = 0; i < samples_.size(); i += static_cast<std::size_t>(stride)) {
      if (samples_[i] != 0) continue;
      if (const std::optional<Spot> zero = RefinedZero(grid_.X(static_cast<int>(i)))) {
        xs.push_back(*zero);
      }
    }
    for (const Bracket& b : brackets) {
      if (b.high - b.low != stride) continue;  // an exact zero between, taken above
      if (const std::optional<Spot> x = AloneIn(known, grid_.X(b.low), grid_.X(b.high))) {
        xs.push_back(*x);
      } else if (const std::optional<double> root = Root(b)) {
        if (const std::optional<Spot> zero = RefinedZero(*root)) xs.push_back(*zero);
      }
    }
    // Where the function begins or ends between two samples (sqrt(x-0.1)
    // at 0.1, sqrt(1-x^2) at -1 and 1), its value at the edge may be 0.
    for (std::size_t i = 0; i + static_cast<std::size_t>(stride) < samples_.size();
         i += static_cast<std::size_t>(stride)) {
      const std::size_t j = i + static_cast<std::size_t>(stride);
      if (std::isnan(samples_[i]) == std::isnan(samples_[j])) continue;
      if (const std::optional<Spot> x = EdgeZero(static_cast<int>(i), static_cast<int>(j))) {
        xs.push_back(*x);
      }
    }
    std::sort(xs.begin(), xs.end(), [](const Spot& a, const Spot& b) { return a.x < b.x; });
    return xs;
  }

  // The edge of the function's domain between grid points `a` and `b`
  // (one undefined), narrowed down in the precise curve. Where a short
  // decimal lies at the edge, it names the edge: a zero where the curve is
  // defined there and 0 (sqrt(x-0.1) at 0.1, but x*ln(x) not at 0); else a
  // zero where the value at the defined end is tiny beside the sample on
  // the defined side.
  std::optional<Spot> EdgeZero(int a, int b) const {
    double undefined = grid_.X(a);
    double defined = grid_.X(b);
    double start = samples_[static_cast<std::size_t>(b)];
    if (std::isnan(start)) {
      std::swap(undefined, defined);
      start = samples_[static_cast<std::size_t>(a)];
    }
    if (start == 0) return std::nullopt;  // an exact zero of the grid, taken already
    const std::optional<PreciseInterval> edge =
        HalvePrecise(undefined, defined,
                     [this](const PreciseReal& m) { return P(m) ? Half::Second : Half::First; });
    if (!edge) return std::nullopt;
    const PreciseReal tiny =
        std::max(PreciseReal(kShrunkShare * std::fabs(start)), 16 * NoiseNear(defined));
    if (const std::optional<PreciseReal> named =
            ShortestWithin(edge->low, edge->high, kShownDigits)) {
      const std::optional<PreciseReal> value = P(*named);
      if (!value || abs(*value) > tiny) return std::nullopt;
      return Spot{static_cast<double>(*named), kShownDigits, {*named, *named}};
    }
    const std::optional<PreciseReal> value = P(edge->low) ? P(edge->low) : P(edge->high);
    if (!value || abs(*value) > tiny) return std::nullopt;
    const KnownNumber x = Known(edge->low, edge->high, kShownDigits);
    return Spot{x.value, x.digits, *edge};
  }

  // A derivative's zero is known to about 13 digits of the window: a
  // decimal of at most 12 digits that near, where the derivative is as
  // small, reads better (1 for .99999999999998, 0 for -3.6D-15).
  double Snapped(const Function& g, double x, double scale) const {
    // How far the derivative's estimate scatters from rounding alone: its
    // values a few doubles either side, twice its value at x, and at the
    // least what rounding leaves of the derivative's size at the bracket's ends.
    constexpr int kDoublesEitherSide = 4;
    constexpr double kScatterOfValue = 2;
    constexpr double kScatterOfScale = 1e-14;
    const double reach = kDecimalReach * grid_.range.Span();
    double limit = std::max(kScatterOfValue * std::fabs(g(x)), kScatterOfScale * scale);
    double below = x;
    double above = x;
    for (int k = 0; k < kDoublesEitherSide; ++k) {
      below = std::nextafter(below, -std::numeric_limits<double>::infinity());
      above = std::nextafter(above, std::numeric_limits<double>::infinity());
      limit = std::max({limit, std::fabs(g(below)), std::fabs(g(above))});
    }
    if (std::fabs(x) <= reach && std::fabs(g(0)) <= limit) return 0;
    return ShortestDecimal(
               x, kSnappedDigits,
               [&](double c) { return std::fabs(c - x) <= reach && std::fabs(g(c)) <= limit; })
        .value_or(x);
  }

  // The precise value, nothing where the curve has none or it is not finite.
  std::optional<PreciseReal> P(const PreciseReal& x) const {
    std::optional<PreciseReal> y = p_(x);
    if (!y || !isfinite(*y)) return std::nullopt;
    return y;
  }

  // How far a precise value near x may be off: the share of its size there,
  // taken from the samples around it and from x times its slope (the size
  // of the terms that cancel near a zero).
  PreciseReal NoiseNear(double x) const {
    const int i =
        std::clamp(static_cast<int>((x - grid_.range.min) / grid_.Step()), 0, grid_.intervals);
    const double below = samples_[static_cast<std::size_t>(std::max(i - 1, 0))];
    const double above = samples_[static_cast<std::size_t>(std::min(i + 1, grid_.intervals))];
    const double slope =
        std::isnan(below) || std::isnan(above) ? 0 : std::fabs(above - below) / (2 * grid_.Step());
    return noise_ * (Largest(i - kScaleReach, i + kScaleReach) + std::fabs(x) * slope);
  }

  // A zero of the precise curve between a and b, where its signs differ:
  // the interval it lies in, widened by what the noise of the values leaves
  // open; nothing where a jump or a pole changes the sign (the values at the
  // narrowed ends do not shrink).
  std::optional<PreciseInterval> PreciseRoot(double a, double b) const {
    const std::optional<PreciseReal> pa = P(a);
    const std::optional<PreciseReal> pb = P(b);
    if (!pa || !pb || *pa == 0 || *pb == 0 || (*pa > 0) == (*pb > 0)) return std::nullopt;
    const bool a_positive = *pa > 0;
    const std::optional<PreciseInterval> found =
        HalvePrecise(a, b, [this, a_positive](const PreciseReal& m) {
          const std::optional<PreciseReal> v = P(m);
          if (!v) return Half::Undefined;
          if (*v == 0) return Half::Found;
          return (*v > 0) == a_positive ? Half::First : Half::Second;
        });
    if (!found) return std::nullopt;
    const PreciseReal noise = NoiseNear(a + (b - a) / 2);
    const std::optional<PreciseReal> at_low = P(found->low);
    const std::optional<PreciseReal> at_high = P(found->high);
    if (!at_low || !at_high) return std::nullopt;
    const PreciseReal start = std::max(abs(*pa), abs(*pb));
    if (std::min(abs(*at_low), abs(*at_high)) > std::max(kPreciseShrunkShare * start, 16 * noise)) {
      return std::nullopt;
    }
    const PreciseReal slope = abs(*pb - *pa) / abs(PreciseReal(b) - a);
    return Widened(*found, noise / slope);
  }

  // The estimate of the curve's first or second derivative with step h:
  // the stencils of the double search, five points and seven.
  std::optional<PreciseReal> PreciseDerivative(int order, const PreciseReal& x,
                                               const PreciseReal& h) const {
    static constexpr int kFirst[] = {1, -8, 0, 8, -1};
    static constexpr int kSecond[] = {2, -27, 270, -490, 270, -27, 2};
    const int* weights = order == 1 ? kFirst : kSecond;
    const int reach = order == 1 ? 2 : 3;
    PreciseReal sum = 0;
    for (int k = -reach; k <= reach; ++k) {
      const int weight = weights[k + reach];
      if (weight == 0) continue;
      const std::optional<PreciseReal> y = P(x + k * h);
      if (!y) return std::nullopt;
      sum += weight * *y;
    }
    return order == 1 ? sum / (12 * h) : sum / (180 * h * h);
  }

  // Where the first or second derivative changes sign between a and c, in
  // the precise curve: found with two steps (their zeros differ by what the
  // step's error moves them), widened by that and by the noise. Nothing
  // where no sign change is found; for the second derivative also nothing
  // at a jump (its estimate does not shrink) or a corner (its zero moves
  // with the step).
  std::optional<PreciseInterval> PreciseTurn(int order, double a, double c) const {
    // The steps, shares of the window's span, balance the stencils' error
    // (with h^4 and h^6) against the noise: the fifth and the eighth root
    // of the noise, scaled as the double search's steps are for doubles.
    constexpr double kFirstStepShare = 0.05;
    constexpr double kSecondStepShare = 0.15;
    const PreciseReal span = grid_.range.Span();
    const PreciseReal h = order == 1 ? kFirstStepShare * span * pow(noise_, PreciseReal(1) / 5)
                                     : kSecondStepShare * span * pow(noise_, PreciseReal(1) / 8);
    // The noise of the estimates: the stencils' weights over their divisors.
    constexpr double kFirstNoise = 18.0 / 12;
    constexpr double kSecondNoise = 1088.0 / 180;
    const PreciseReal noise = NoiseNear(a + (c - a) / 2);
    const PreciseReal estimate_noise =
        order == 1 ? kFirstNoise * noise / h : kSecondNoise * noise / (h * h);
    std::optional<PreciseInterval> found[2];
    PreciseReal slope = 0;
    bool rising = false;  // the estimate's sign at a: a high point's
    for (int k = 0; k < 2; ++k) {
      const PreciseReal step = h * (k + 1);
      const auto g = [&](const PreciseReal& x) { return PreciseDerivative(order, x, step); };
      const std::optional<PreciseReal> ga = g(a);
      const std::optional<PreciseReal> gc = g(c);
      if (!ga || !gc || *ga == 0 || *gc == 0 || (*ga > 0) == (*gc > 0)) return std::nullopt;
      const bool a_positive = *ga > 0;
      rising = a_positive;
      found[k] = HalvePrecise(a, c, [&](const PreciseReal& m) {
        const std::optional<PreciseReal> v = g(m);
        if (!v) return Half::Undefined;
        if (*v == 0) return Half::Found;
        return (*v > 0) == a_positive ? Half::First : Half::Second;
      });
      if (!found[k]) return std::nullopt;
      const PreciseReal start = std::max(abs(*ga), abs(*gc));
      if (k == 0) slope = abs(*gc - *ga) / abs(PreciseReal(c) - a);
      if (order == 2) {
        const std::optional<PreciseReal> at_low = g(found[k]->low);
        const std::optional<PreciseReal> at_high = g(found[k]->high);
        if (!at_low || !at_high) return std::nullopt;
        if (std::min(abs(*at_low), abs(*at_high)) >
            kPreciseShrunkShare * start + 16 * estimate_noise) {
          return std::nullopt;
        }
      }
    }
    const PreciseReal shift =
        abs((found[0]->low + found[0]->high) - (found[1]->low + found[1]->high)) / 2;
    if (order == 2 && shift > kSmoothShiftOfStep * h) return std::nullopt;
    const PreciseInterval both{std::min(found[0]->low, found[1]->low),
                               std::max(found[0]->high, found[1]->high)};
    const PreciseInterval turn = Widened(both, shift + estimate_noise / slope);
    if (order == 2) return turn;
    // A corner, where the stencils' zeros move with the step, is told
    // closer by the way the curve runs either side: where both hold it,
    // the point lies where they overlap.
    const std::optional<PreciseInterval> corner = Corner(a, c, rising, noise);
    if (!corner || corner->high < turn.low || corner->low > turn.high) return turn;
    return PreciseInterval{std::max(turn.low, corner->low), std::min(turn.high, corner->high)};
  }

  // The turn between a and c told by which way the curve runs across the
  // middle of an interval that is halved, seen with a step that shrinks
  // with it, until the noise hides which way: close at a corner
  // (abs(x^2-4) at 2), where the curve turns at once.
  // `high_point`: whether the curve rises from a.
  std::optional<PreciseInterval> Corner(double a, double c, bool high_point,
                                        const PreciseReal& noise) const {
    PreciseReal low = a;
    PreciseReal high = c;
    // The step, a share of the interval, stays on its own side of a corner
    // outside the middle quarter.
    constexpr int kStepsPerWidth = 8;
    for (int step = 0; step < kMostCornerHalvings; ++step) {
      const PreciseReal middle = low + (high - low) / 2;
      const PreciseReal d = (high - low) / kStepsPerWidth;
      const std::optional<PreciseReal> before = P(middle - d);
      const std::optional<PreciseReal> after = P(middle + d);
      if (!before || !after) return std::nullopt;
      const PreciseReal rise = *after - *before;
      if (abs(rise) <= 2 * noise || middle == low || middle == high) break;
      // Rising across the middle: a high point lies right of it, a low one left.
      if ((rise > 0) != high_point) {
        high = middle;
      } else {
        low = middle;
      }
    }
    return PreciseInterval{low, high};
  }

  // What is known of a curve's value over an interval of x: its values at
  // the ends, widened by `slope` times the interval's width (the most a
  // corner inside may lie beyond them) and by the noise.
  KnownNumber ValueOver(const PreciseFunction& curve, const PreciseInterval& where,
                        const PreciseReal& slope = 0) const {
    const std::optional<PreciseReal> at_low = curve(where.low);
    const std::optional<PreciseReal> at_high = curve(where.high);
    if (!at_low || !at_high || !isfinite(*at_low) || !isfinite(*at_high)) {
      return {std::numeric_limits<double>::quiet_NaN(), kShownDigits};
    }
    const PreciseReal middle = where.low + (where.high - where.low) / 2;
    const PreciseReal room =
        slope * (where.high - where.low) + NoiseNear(static_cast<double>(middle));
    return Known(std::min(*at_low, *at_high) - room, std::max(*at_low, *at_high) + room,
                 kShownDigits);
  }

  // The x of a point from the interval it lies in, with the digits that are right.
  static KnownNumber ShownX(const PreciseInterval& where) {
    return Known(where.low, where.high, kShownDigits);
  }

  // The slope of the samples just outside a bracket, the steeper side.
  PreciseReal SlopeBeside(const Bracket& b) const {
    const auto at = [this](int i) {
      return samples_[static_cast<std::size_t>(std::clamp(i, 0, grid_.intervals))];
    };
    const double before = std::fabs(at(b.low) - at(b.low - 1));
    const double after = std::fabs(at(b.high + 1) - at(b.high));
    const double steeper = std::max(std::isnan(before) ? 0 : before, std::isnan(after) ? 0 : after);
    return steeper / grid_.Step();
  }

  // A zero at x: refined in the precise curve between the grid points
  // around it.
  std::optional<Spot> RefinedZero(double x) const {
    const int i =
        std::clamp(static_cast<int>((x - grid_.range.min) / grid_.Step()), 0, grid_.intervals - 1);
    // A zero of the doubles that the precise curve does not have is none.
    for (const auto& [a, b] : {std::pair{i, i + 1}, std::pair{std::max(i - 1, 0), i + 1},
                               std::pair{i, std::min(i + 2, grid_.intervals)}}) {
      if (const std::optional<PreciseInterval> root = PreciseRoot(grid_.X(a), grid_.X(b))) {
        const KnownNumber known = ShownX(*root);
        return Spot{known.value, known.digits, *root};
      }
    }
    // A zero at x itself, as far as the noise of the values lets it be told.
    if (const std::optional<PreciseReal> at = P(x); at && *at == 0) {
      const double before = samples_[static_cast<std::size_t>(i)];
      const double after = samples_[static_cast<std::size_t>(i + 1)];
      const double slope = std::fabs(after - before) / grid_.Step();
      if (!(slope > 0)) return SpotAt(x);
      const PreciseInterval where = Widened({x, x}, NoiseNear(x) / slope);
      const KnownNumber known = ShownX(where);
      return Spot{known.value, known.digits, where};
    }
    return std::nullopt;
  }

  // The largest |f| of the samples from..to.
  double Largest(int from, int to) const {
    double most = 0;
    for (int i = std::max(from, 0); i <= std::min(to, grid_.intervals); ++i) {
      const double value = std::fabs(samples_[static_cast<std::size_t>(i)]);
      if (!std::isnan(value)) most = std::max(most, value);
    }
    return most;
  }

  // Whether the function runs far beyond its values a few samples away on
  // both sides, as it does at a pole: more than kPoleRise times the largest
  // of the samples kFarFrom to kFarTo steps out, which a curve that merely
  // changes fast does not.
  bool AtPole(const Bracket& b) const {
    constexpr double kPoleRise = 4;
    constexpr int kFarFrom = 4;
    constexpr int kFarTo = 6;
    const double inside = Largest(b.low - 1, b.high + 1);
    const double outside = std::max(Largest(b.low - kFarTo, b.low - kFarFrom),
                                    Largest(b.high + kFarFrom, b.high + kFarTo));
    return inside > kPoleRise * outside || std::isnan(samples_[static_cast<std::size_t>(b.low)]) ||
           std::isnan(samples_[static_cast<std::size_t>(b.high)]);
  }

  std::size_t MostPoints() const {
    return static_cast<std::size_t>(grid_.intervals / kSamplesPerColumn / kColumnsPerPoint);
  }

  // The one value of `sorted` within [a, b]; nothing for none or several.
  static std::optional<Spot> AloneIn(const std::vector<Spot>& sorted, double a, double b) {
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), a,
                                        [](const Spot& s, double x) { return s.x < x; });
    const auto end =
        std::upper_bound(first, sorted.end(), b, [](double x, const Spot& s) { return x < s.x; });
    if (end - first != 1) return std::nullopt;
    return *first;
  }

  static std::vector<double> XsOf(const std::vector<Spot>& spots) {
    std::vector<double> xs;
    for (const Spot& s : spots) xs.push_back(s.x);
    return xs;
  }

  // More points than the window can tell apart: the coarse grid sees another
  // number of them, or two of those found lie within a few samples of each
  // other.
  bool Crowded(const std::vector<double>& sorted_xs) const {
    // Two points nearer than this many steps fall between the samples of the
    // coarse grid, which cannot see them both.
    constexpr double kFewestStepsApart = 2;
    for (std::size_t i = 1; i < sorted_xs.size(); ++i) {
      if (sorted_xs[i] - sorted_xs[i - 1] < kFewestStepsApart * grid_.Step()) return true;
    }
    return false;
  }

  // The sign changes of a derivative, refined, each checked to be no pole:
  // the function's value there keeps within the samples around it.
  template <typename Derivative, typename Classify>
  PointSearch Turns(const Sequence& differences, int order, int curve, Derivative derivative,
                    Classify classify) const {
    std::optional<PointSearch> search =
        TurnPoints(differences, order, 1, curve, derivative, classify, {});
    const std::optional<PointSearch> coarse =
        search ? TurnPoints(differences, order, 2, curve, derivative, classify, search->points)
               : std::optional<PointSearch>();
    if (!search || !coarse || search->points.size() != coarse->points.size()) {
      return {{}, SearchNotice::TooMany};
    }
    std::vector<double> xs;
    for (const CurvePoint& p : search->points) xs.push_back(p.x);
    if (Crowded(xs)) return {{}, SearchNotice::TooMany};
    return *search;
  }

  // The sign changes of a derivative on every `stride`-th sample, refined,
  // each checked to be no pole: the function's value there keeps within the
  // samples around it.
  template <typename Derivative, typename Classify>
  std::optional<PointSearch> TurnPoints(const Sequence& differences, int order, int stride,
                                        int curve, Derivative derivative, Classify classify,
                                        const std::vector<CurvePoint>& known) const {
    const Function g = [&derivative](double x) { return derivative(x, 1.0); };
    const std::vector<Bracket> brackets = SignChanges(differences, stride);
    if (brackets.size() > MostPoints()) return std::nullopt;
    PointSearch search;
    int last_rough = -1;  // the last bracket without an inflection
    for (const Bracket& b : brackets) {
      // The differences need a sample either side: the outermost two steps
      // are left to both looks alike (a turn that close to the edge lies in
      // the window's first or last quarter column).
      if (b.low < 2 || b.high > grid_.intervals - 2) continue;
      // The differences of the grid are a step coarser than the derivative
      // and may place the change a step off: one step wider on each side.
      const double a = grid_.X(std::max(b.low - 1, 0));
      const double c = grid_.X(std::min(b.high + 1, grid_.intervals));
      // A point of the finer look alone in the bracket is the same one.
      const auto inside = [&](const CurvePoint& p) { return p.x >= a && p.x <= c; };
      if (std::count_if(known.begin(), known.end(), inside) == 1) {
        search.points.push_back(*std::find_if(known.begin(), known.end(), inside));
        continue;
      }
      const double ga = g(a);
      const double gc = g(c);
      if (std::isnan(ga) || std::isnan(gc)) continue;
      double x;
      int sign_a;
      if (ga == 0 || gc == 0) {
        x = ga == 0 ? a : c;
        sign_a = SignOf(differences.values[static_cast<std::size_t>(b.low)], 0);
      } else {
        if ((ga > 0) == (gc > 0)) continue;  // the fine look sees no change
        sign_a = ga > 0 ? 1 : -1;
        const auto bracket = Bisect(g, a, c, sign_a);
        if (!bracket) continue;
        x = Snapped(g, Settle(g, bracket->first, bracket->second),
                    std::max(std::fabs(ga), std::fabs(gc)));
      }
      double y = f_(x);
      if (!std::isfinite(y) || !WithinSamples(y, b)) continue;
      // A value that is 0 but for rounding (tan(x) at 2*pi) reads 0: this
      // small beside the samples around it, with 15 digits shown.
      constexpr double kZeroButForRounding = 1e-12;
      if (std::fabs(y) <= kZeroButForRounding * Largest(b.low - 1, b.high + 1)) y = 0;
      CurvePoint point{PointKind::High, x, y, curve};
      // The point again in the precise curve, with the digits that are right.
      if (const std::optional<PreciseInterval> where = PreciseTurn(order, a, c)) {
        const KnownNumber refined = ShownX(*where);
        const KnownNumber value = ValueOver(p_, *where, order == 1 ? SlopeBeside(b) : 0);
        if (!std::isfinite(value.value)) continue;
        point = {PointKind::High, refined.value, value.value, curve};
        point.x_digits = refined.digits;
        point.y_digits = value.digits;
      } else if (order == 2) {
        // A jump or a corner, where no inflection is; but brackets like
        // that side by side are a curve changing faster than the window
        // can show.
        constexpr int kRoughApart = 4;
        if (last_rough >= 0 && b.low - last_rough <= kRoughApart * stride) return std::nullopt;
        last_rough = b.low;
        continue;
      } else {
        // The double's turn, known to about 12 digits.
        point.x_digits = kSnappedDigits;
        point.y_digits = kSnappedDigits;
      }
      // Beside a pole the derivative's stencil reaches across it and may
      // change sign where the derivative does not: with half the step the
      // estimate there is far from 0, more than this share of the
      // derivative at the bracket's ends.
      // Away from a pole that means the curve changes faster than the
      // stencil's reach, more than the window can show.
      constexpr double kFinerShare = 0.01;
      const double finer = derivative(x, 0.5);
      if (!(std::fabs(finer) <= kFinerShare * std::max(std::fabs(ga), std::fabs(gc)))) {
        if (AtPole(b)) continue;
        return std::nullopt;
      }
      search.points.push_back(classify(point, sign_a));
    }
    std::sort(search.points.begin(), search.points.end(),
              [](const CurvePoint& p, const CurvePoint& q) { return p.x < q.x; });
    return search;
  }

  // A zero between two neighbouring samples of opposite sign, refined to
  // neighbouring doubles; none where the bracket holds a jump or a pole
  // (the values at its ends do not shrink as it narrows).
  std::optional<double> Root(const Bracket& b) const {
    const double a = grid_.X(b.low);
    const double c = grid_.X(b.high);
    const double fa = samples_[static_cast<std::size_t>(b.low)];
    const double fc = samples_[static_cast<std::size_t>(b.high)];
    const auto bracket = Bisect(f_, a, c, fa > 0 ? 1 : -1);
    if (!bracket) return std::nullopt;
    const auto [low, high] = *bracket;
    const double at_low = f_(low);
    const double at_high = f_(high);
    if (!std::isfinite(at_low) || !std::isfinite(at_high)) return std::nullopt;
    // A zero with a steep slope (a root of a high power) may not shrink
    // enough at neighbouring doubles; it is still no jump where the values
    // there differ by at most this many times what the bracket's own slope
    // gives for their distance.
    constexpr double kSteadyFactor = 1e6;
    const double start = std::max(std::fabs(fa), std::fabs(fc));
    const double slope = std::fabs(fc - fa) / (c - a);
    const bool shrank = std::min(std::fabs(at_low), std::fabs(at_high)) <= kShrunkShare * start;
    const bool steady = std::fabs(at_high - at_low) <= kSteadyFactor * slope * (high - low);
    if (!shrank && !steady) return std::nullopt;
    return Settle(f_, low, high);
  }

  // Whether a high or low point lies on the x axis.
  bool Touches(const CurvePoint& p) const {
    const double around =
        std::max(std::fabs(f_(p.x - grid_.Step())), std::fabs(f_(p.x + grid_.Step())));
    return std::fabs(p.y) <= kTouchRatio * around;
  }

  // Whether y keeps within the samples of the bracket and its neighbours,
  // give or take a few times their spread; at a pole it runs far beyond.
  bool WithinSamples(double y, const Bracket& b) const {
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (int i = std::max(b.low - 1, 0); i <= std::min(b.high + 1, grid_.intervals); ++i) {
      const double value = samples_[static_cast<std::size_t>(i)];
      if (std::isnan(value)) continue;
      low = std::min(low, value);
      high = std::max(high, value);
    }
    if (low > high) return false;
    // Room for a turn's value beyond the samples: a few times their spread,
    // and a few dozen roundings of their size for a flat stretch; a pole's
    // values run far beyond.
    constexpr double kSpreadFactor = 4;
    constexpr double kSpreadRoundings = 64;
    const double spread = kSpreadFactor * (high - low) +
                          kSpreadRoundings * kEpsilon * std::max(std::fabs(low), std::fabs(high));
    return y >= low - spread && y <= high + spread;
  }

  // The rounding noise of a difference of samples, in ulps of the samples:
  // a few for each evaluation, with room to spare; and in ulps of x times
  // the slope, for the grid's own rounding of x.
  static constexpr double kDifferenceRoundings = 16;
  static constexpr double kGridRoundings = 8;

  Sequence FirstDifferences() const {
    const std::size_t n = samples_.size();
    Sequence s{std::vector<double>(n, std::numeric_limits<double>::quiet_NaN()),
               std::vector<double>(n, 0.0)};
    for (std::size_t i = 1; i + 1 < n; ++i) {
      s.values[i] = samples_[i + 1] - samples_[i - 1];
      s.noise[i] = kDifferenceRoundings * kEpsilon *
                   (std::fabs(samples_[i + 1]) + std::fabs(samples_[i - 1]));
    }
    return s;
  }

  Sequence SecondDifferences() const {
    const std::size_t n = samples_.size();
    Sequence s{std::vector<double>(n, std::numeric_limits<double>::quiet_NaN()),
               std::vector<double>(n, 0.0)};
    for (std::size_t i = 1; i + 1 < n; ++i) {
      s.values[i] = samples_[i + 1] - 2 * samples_[i] + samples_[i - 1];
      // The grid's own rounding moves a straight line's samples by an ulp of x.
      const double x = std::fabs(grid_.X(static_cast<int>(i)));
      const double slope = std::fabs(samples_[i + 1] - samples_[i - 1]) / grid_.Step();
      s.noise[i] = kDifferenceRoundings * kEpsilon *
                       (std::fabs(samples_[i + 1]) + 2 * std::fabs(samples_[i]) +
                        std::fabs(samples_[i - 1])) +
                   kGridRoundings * kEpsilon * x * slope;
    }
    return s;
  }

  // f' by the five-point stencil, f'' by the seven-point one: their error
  // falls with the fourth and sixth power of the step, so the step can stay
  // large against rounding.
  double FirstDerivative(double x, double h) const {
    return (f_(x - 2 * h) - 8 * f_(x - h) + 8 * f_(x + h) - f_(x + 2 * h)) / (12 * h);
  }
  double SecondDerivative(double x, double h) const {
    return (2 * f_(x - 3 * h) - 27 * f_(x - 2 * h) + 270 * f_(x - h) - 490 * f_(x) +
            270 * f_(x + h) - 27 * f_(x + 2 * h) + 2 * f_(x + 3 * h)) /
           (180 * h * h);
  }

  Function f_;
  PreciseFunction p_;
  PreciseFunction shown_;  // the curve whose y an intersection shows
  PreciseReal noise_;      // of the precise values, a share of their size
  Grid grid_;
  double h1_;
  double h2_;
  std::vector<double> samples_;
};

void Append(PointSearch& into, PointSearch from) {
  if (into.notice != SearchNotice::None) return;
  if (from.notice != SearchNotice::None) {
    into = {{}, from.notice};
    return;
  }
  into.points.insert(into.points.end(), from.points.begin(), from.points.end());
}

}  // namespace

AnalysedCurve CurveFromDouble(PlotFunction f) {
  PreciseFunction precise = [f](const PreciseReal& x) -> std::optional<PreciseReal> {
    const double y = f(static_cast<double>(x));
    if (!std::isfinite(y)) return std::nullopt;
    return PreciseReal(y);
  };
  return {std::move(f), std::move(precise), kDoubleDigits};
}

PointSearch SearchPoints(PointSearchKind kind, const std::vector<AnalysedCurve>& curves,
                         const PlotRange& x, int columns) {
  PointSearch search;
  const int count = static_cast<int>(curves.size());
  for (int i = 0; i < count; ++i) {
    const AnalysedCurve& f = curves[static_cast<std::size_t>(i)];
    if (kind == PointSearchKind::Intersections) {
      for (int j = i + 1; j < count; ++j) {
        const AnalysedCurve& g = curves[static_cast<std::size_t>(j)];
        const AnalysedCurve difference{
            [&f, &g](double t) { return f.value(t) - g.value(t); },
            [&f, &g](const PreciseReal& t) -> std::optional<PreciseReal> {
              const std::optional<PreciseReal> a = f.precise(t);
              const std::optional<PreciseReal> b = g.precise(t);
              if (!a || !b) return std::nullopt;
              return *a - *b;
            },
            std::min(f.precise_digits, g.precise_digits)};
        const Analyser analyser(difference, x, columns, f.precise);
        PointSearch meeting = analyser.Zeros(i, PointKind::Intersection);
        for (CurvePoint& p : meeting.points) {
          p.other = j;
          if (!std::isfinite(p.y)) p.y = f.value(p.x);
        }
        Append(search, std::move(meeting));
      }
      continue;
    }
    const Analyser analyser(f, x, columns);
    switch (kind) {
      case PointSearchKind::Zeros:
        Append(search, analyser.Zeros(i, PointKind::Zero));
        break;
      case PointSearchKind::Extrema:
        Append(search, analyser.Extrema(i));
        break;
      case PointSearchKind::Inflections:
        Append(search, analyser.Inflections(i));
        break;
      case PointSearchKind::Intersections:
        break;
    }
  }
  std::stable_sort(search.points.begin(), search.points.end(),
                   [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
  return search;
}

PointSearch SearchPoints(PointSearchKind kind, const std::vector<PlotFunction>& functions,
                         const PlotRange& x, int columns) {
  std::vector<AnalysedCurve> curves;
  for (const PlotFunction& f : functions) curves.push_back(CurveFromDouble(f));
  return SearchPoints(kind, curves, x, columns);
}
