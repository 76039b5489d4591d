// The rounding step of long double as the machine computes it, measured
// once: the fast paths that start from a long double must not trust the
// type's declared 64 bits where arithmetic is done in fewer (valgrind
// computes long double in double; some platforms have no wider type).
#pragma once

#include <limits>

inline long double LongDoubleEpsilon() {
  static const long double epsilon = [] {
    volatile long double step = 1;
    volatile long double sum = 2;
    while (sum != 1) {
      step = step / 2;
      sum = 1 + step;
    }
    return step * 2;
  }();
  return epsilon;
}

// Whether long double computes with its full 64-bit significand.
inline bool LongDoubleIsExtended() {
  return LongDoubleEpsilon() <= std::numeric_limits<long double>::epsilon();
}
