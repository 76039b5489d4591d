#include "helpers/calcul/plot_refinement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Enough halvings to bring any bracket of a window down to neighbouring
// doubles, even one that closes in on 0 through the subnormals (about 1100).
constexpr int kMostHalvings = 1200;
// 0 is tried once the interval around it is this narrow: a point at 0 would
// otherwise cost a thousand halvings into the subnormals, and tried earlier
// it would only split the interval unevenly. The share of the ends' size
// barely counts: an interval around 0 is wider than either end is far from it.
constexpr double kZeroTryWidth = 1e-3;
constexpr double kZeroTryShare = 1e-6;

// `value` rounded to `digits` significant decimal digits.
double Rounded(double value, int digits) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  return std::strtod(text, nullptr);
}

}  // namespace

std::optional<std::pair<double, double>> Halve(double first, double second, bool try_zero,
                                               const std::function<Half(double)>& side) {
  for (int step = 0; step < kMostHalvings; ++step) {
    double m = first + (second - first) / 2;
    const double low = std::min(first, second);
    const double high = std::max(first, second);
    if (try_zero && low < 0 && high > 0 &&
        high - low < kZeroTryShare * std::max(std::fabs(low), std::fabs(high)) + kZeroTryWidth) {
      m = 0;
      try_zero = false;
    }
    if (m == first || m == second) break;
    switch (side(m)) {
      case Half::First:
        first = m;
        break;
      case Half::Second:
        second = m;
        break;
      case Half::Found:
        return std::pair{m, m};
      case Half::Undefined:
        return std::nullopt;
    }
  }
  return std::pair{first, second};
}

std::optional<double> ShortestDecimal(double x, int most_digits,
                                      const std::function<bool(double)>& fits) {
  for (int digits = 1; digits <= most_digits; ++digits) {
    const double candidate = Rounded(x, digits);
    if (fits(candidate)) return candidate;
  }
  return std::nullopt;
}
