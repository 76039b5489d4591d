#include "calc/gcd_lcm_math.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "calc/extended.h"
#include "frame/number_field.h"

namespace {

constexpr double kLimit = 2'000'000'000.0;

std::int32_t Rounded(double value) {
  return static_cast<std::int32_t>(std::nearbyint(value));
}

// Euclid by remainders of the magnitudes, rounded to 32-bit integers.
double GreatestCommonDivisor(double z1, double z2) {
  double smaller = std::fabs(z1);
  double larger = std::fabs(z2);
  if (smaller > larger) std::swap(smaller, larger);
  for (;;) {
    const double remainder = Rounded(larger) % Rounded(smaller);
    const double divisor = smaller;
    if (remainder < 1.0) return divisor;
    larger = smaller;
    smaller = remainder;
  }
}

}  // namespace

GcdLcmFault CheckGcdLcmEntries(double z1, double z2) {
  if (z1 == 0 || z2 == 0) return GcdLcmFault::Zero;
  if (z1 == INVALID_ENTRY || z2 == INVALID_ENTRY) return GcdLcmFault::Rejected;
  if (std::fabs(z1) > kLimit || std::fabs(z2) > kLimit) return GcdLcmFault::TooLarge;
  // Divisors are of whole numbers only; a fraction such as 0.3 would also
  // round to 0 in the remainder loop.
  if (std::trunc(z1) != z1 || std::trunc(z2) != z2) return GcdLcmFault::NotWhole;
  return GcdLcmFault::None;
}

GcdLcmResult GcdLcmOf(double z1, double z2) {
  GcdLcmResult result;
  result.ggt = GreatestCommonDivisor(z1, z2);
  // The product stays in extended precision until the division.
  result.kgv = static_cast<double>(std::fabs(static_cast<Extended>(z1) * z2) / result.ggt);
  result.reduced = {z1 / result.ggt, z2 / result.ggt};
  result.common1 = {result.kgv / z1, result.kgv};
  result.common2 = {result.kgv / z2, result.kgv};
  return result;
}
