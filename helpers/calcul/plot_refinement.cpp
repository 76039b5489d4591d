#include "helpers/calcul/plot_refinement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ios>
#include <string>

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

// A precise interval is halved until its width is this share of its ends:
// ten digits beyond the 15 shown, so that the digits shown are decided; more
// would only cost time (each halving evaluates the curve in 50 digits).
const PreciseReal kPreciseWidthShare("1e-25");
constexpr int kMostPreciseHalvings = 400;

// `value` rounded to `digits` significant decimal digits, as text in the
// scientific form that PreciseReal reads. Rounded from all the digits
// PreciseReal holds: its own rounding takes no digit count below 2.
std::string RoundedText(const PreciseReal& value, int digits) {
  constexpr int kAllDigits = 48;
  if (value == 0) return "0";
  const std::string full = abs(value).str(kAllDigits, std::ios_base::scientific);
  const std::size_t e = full.find('e');
  std::string mantissa = full.substr(0, 1) + full.substr(2, e - 2);  // the digits alone
  int exponent = std::stoi(full.substr(e + 1));
  const bool up = mantissa[static_cast<std::size_t>(digits)] >= '5';
  mantissa.resize(static_cast<std::size_t>(digits));
  if (up) {
    int i = digits - 1;
    while (i >= 0 && mantissa[static_cast<std::size_t>(i)] == '9') {
      mantissa[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      mantissa.insert(mantissa.begin(), '1');
      mantissa.pop_back();
      ++exponent;
    } else {
      ++mantissa[static_cast<std::size_t>(i)];
    }
  }
  std::string text = value < 0 ? "-" : "";
  text += mantissa.substr(0, 1);
  if (digits > 1) text += "." + mantissa.substr(1);
  return text + "e" + std::to_string(exponent);
}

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

std::optional<PreciseInterval> HalvePrecise(PreciseReal first, PreciseReal second,
                                            const std::function<Half(const PreciseReal&)>& side) {
  // A point at 0 would otherwise take the halvings down to PreciseReal's
  // smallest numbers.
  if ((first < 0 && second > 0) || (first > 0 && second < 0)) {
    switch (side(PreciseReal(0))) {
      case Half::First:
        first = 0;
        break;
      case Half::Second:
        second = 0;
        break;
      case Half::Found:
        return PreciseInterval{0, 0};
      case Half::Undefined:
        return std::nullopt;
    }
  }
  for (int step = 0; step < kMostPreciseHalvings; ++step) {
    const PreciseReal width = abs(second - first);
    if (width <= kPreciseWidthShare * std::max(abs(first), abs(second))) break;
    const PreciseReal m = first + (second - first) / 2;
    if (m == first || m == second) break;
    switch (side(m)) {
      case Half::First:
        first = m;
        break;
      case Half::Second:
        second = m;
        break;
      case Half::Found:
        return PreciseInterval{m, m};
      case Half::Undefined:
        return std::nullopt;
    }
  }
  return PreciseInterval{std::min(first, second), std::max(first, second)};
}

PreciseReal RoundedDecimal(const PreciseReal& value, int digits) {
  return PreciseReal(RoundedText(value, digits));
}

KnownNumber Known(const PreciseReal& low, const PreciseReal& high, int most_digits) {
  if (low <= 0 && high >= 0) return {0.0, most_digits};
  int digits = most_digits;
  while (digits > 1 && RoundedText(low, digits) != RoundedText(high, digits)) --digits;
  const PreciseReal middle = low + (high - low) / 2;
  return {static_cast<double>(RoundedDecimal(middle, digits)), digits};
}

std::optional<PreciseReal> ShortestWithin(const PreciseReal& low, const PreciseReal& high,
                                          int most_digits) {
  if (low <= 0 && high >= 0) return PreciseReal(0);
  const PreciseReal middle = low + (high - low) / 2;
  for (int digits = 1; digits <= most_digits; ++digits) {
    const PreciseReal candidate(RoundedText(middle, digits));
    if (candidate >= low && candidate <= high) return candidate;
  }
  return std::nullopt;
}
