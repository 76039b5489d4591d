// The exact computation of each calculator of keys 6 to 9, in microseconds:
// reading the typed entries into exact numbers, computing, and rounding the
// results to the texts shown. Short decimals as pupils type them, and 18
// significant digits in every entry (the largest numbers the entry keeps).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "calc/gcd_lcm_math.h"
#include "calc/line_intersection_math.h"
#include "calc/line_through_points_math.h"
#include "calc/linear_system_math.h"
#include "console/number_conversion.h"
#include "console/number_format.h"

namespace {

using Entries = std::array<const char*, 6>;

constexpr Entries kShort = {"0.1", "0.2", "0.3", "0.4", "0.5", "0.6"};
constexpr Entries kLong = {"123456789.012345678",     "-98765432.1098765432",
                           "0.000123456789012345678", "876543210.987654321",
                           "12345678.9012345678",     "-0.000987654321098765432"};

const Entries& EntriesOf(const benchmark::State& state) {
  return state.range(0) == 0 ? kShort : kLong;
}

void Label(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "short decimals" : "18 digits");
}

ExactNumber N(const char* typed) {
  return TextToExactNumber(typed);
}

// Key 9: six coefficients, Cramer's rule, x and y shown.
void BM_LinearSystem(benchmark::State& state) {
  const Entries& e = EntriesOf(state);
  for (auto _ : state) {
    const LinearSolution s = Solve2x2({N(e[0]), N(e[1]), N(e[2])}, {N(e[3]), N(e[4]), N(e[5])});
    benchmark::DoNotOptimize(FormatNumber(s.x) + FormatNumber(s.y));
  }
  Label(state);
}
BENCHMARK(BM_LinearSystem)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Key 7: four coordinates, slope and intercept shown.
void BM_LineThroughPoints(benchmark::State& state) {
  const Entries& e = EntriesOf(state);
  for (auto _ : state) {
    const LineThroughPointsResult line = LineThrough({N(e[0]), N(e[1])}, {N(e[2]), N(e[3])});
    benchmark::DoNotOptimize(FormatNumber(line.m) + FormatNumber(Abs(line.t)));
  }
  Label(state);
}
BENCHMARK(BM_LineThroughPoints)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Key 8: both lines by two points (the larger case), their slopes and
// intercepts and the point S shown.
void BM_LineIntersection(benchmark::State& state) {
  const Entries& e = EntriesOf(state);
  const auto through = [](const Point& a, const Point& b) {
    const LineThroughPointsResult r = LineThrough(a, b);
    LineInput line;
    line.form = LineForm::TwoPoints;
    line.a = a;
    line.b = b;
    line.m = r.m;
    line.t = r.t;
    return line;
  };
  for (auto _ : state) {
    const LineInput l1 = through({N(e[0]), N(e[1])}, {N(e[2]), N(e[3])});
    const LineInput l2 = through({N(e[4]), N(e[5])}, {N(e[1]), N(e[0])});
    const Intersection s = Intersect(l1, l2);
    benchmark::DoNotOptimize(FormatNumber(l1.m) + FormatNumber(l1.t) + FormatNumber(l2.m) +
                             FormatNumber(l2.t) + FormatNumber(s.x) + FormatNumber(s.y));
  }
  Label(state);
}
BENCHMARK(BM_LineIntersection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Key 6: two entries checked, ggT, kgV and the fractions shown.
void BM_GcdLcm(benchmark::State& state) {
  for (auto _ : state) {
    const ExactNumber z1 = N("1999999999");
    const ExactNumber z2 = N("2000000000");
    if (CheckGcdLcmEntries(z1, z2) != GcdLcmFault::None) state.SkipWithError("rejected");
    const GcdLcmResult r = GcdLcmOf(*z1.AsInteger(), *z2.AsInteger());
    benchmark::DoNotOptimize(FormatNumber(ExactNumber(r.kgv)) + FormatNumber(ExactNumber(r.ggt)) +
                             FormatNumber(ExactNumber(r.common1.numerator)) +
                             FormatNumber(ExactNumber(r.common2.numerator)));
  }
}
BENCHMARK(BM_GcdLcm)->Unit(benchmark::kMicrosecond);

}  // namespace
