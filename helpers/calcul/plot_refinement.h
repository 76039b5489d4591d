// A point found between two samples of a graph, narrowed down to what a
// double can tell, and read as the shortest decimal that will do; then
// narrowed again in PreciseReal, and read with the digits that are right.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "helpers/calcul/precise_real.h"

// Where the midpoint of an interval that is being halved belongs.
enum class Half {
  First,      // on the first end's side: it takes that end's place
  Second,     // on the second end's side
  Found,      // it is the point sought: the halving ends there
  Undefined,  // the halving ends without a result
};

// Halves the interval between `first` and `second` (either may be the
// larger) until its ends are neighbouring doubles or `side` ends it, and
// returns the ends in the same order: the point twice for Half::Found,
// nothing for Half::Undefined. With `try_zero`, 0 is tried once as the
// midpoint when it lies inside and the interval has narrowed around it.
std::optional<std::pair<double, double>> Halve(double first, double second, bool try_zero,
                                               const std::function<Half(double)>& side);

// The first of `x` rounded to 1, 2, ... `most_digits` significant decimal
// digits that `fits`; nothing where none does.
std::optional<double> ShortestDecimal(double x, int most_digits,
                                      const std::function<bool(double)>& fits);

// Halve for PreciseReal: down to about 48 digits of the ends, or until
// `side` ends it. 0 is tried first where it lies inside.
struct PreciseInterval {
  PreciseReal low;
  PreciseReal high;
};
std::optional<PreciseInterval> HalvePrecise(PreciseReal first, PreciseReal second,
                                            const std::function<Half(const PreciseReal&)>& side);

// What is known of a number that lies somewhere in an interval: the
// significant digits, at most `most_digits`, on which every value of the
// interval agrees (at least 1), and the decimal they make (0 where the
// interval holds 0), as the double nearest it.
struct KnownNumber {
  double value;
  int digits;
};
KnownNumber Known(const PreciseReal& low, const PreciseReal& high, int most_digits);

// `value` rounded to `digits` significant decimal digits.
PreciseReal RoundedDecimal(const PreciseReal& value, int digits);

// The shortest decimal of at most `most_digits` significant digits within
// [low, high]; nothing where none is.
std::optional<PreciseReal> ShortestWithin(const PreciseReal& low, const PreciseReal& high,
                                          int most_digits);
