#include "calc/gcd_lcm_math.h"

#include <cstdlib>
#include <numeric>

#include "frame/number_field.h"

namespace {

constexpr std::int64_t kLimit = 2'000'000'000;

}  // namespace

GcdLcmFault CheckGcdLcmEntries(const ExactNumber& z1, const ExactNumber& z2) {
  if (z1 == 0 || z2 == 0) return GcdLcmFault::Zero;
  if (IsInvalidEntry(z1) || IsInvalidEntry(z2)) return GcdLcmFault::Rejected;
  if (Abs(z1) > kLimit || Abs(z2) > kLimit) return GcdLcmFault::TooLarge;
  // Divisors are of whole numbers only.
  if (!z1.AsInteger() || !z2.AsInteger()) return GcdLcmFault::NotWhole;
  return GcdLcmFault::None;
}

GcdLcmResult GcdLcmOf(std::int64_t z1, std::int64_t z2) {
  GcdLcmResult result;
  // Positive, whatever the signs of the entries.
  result.ggt = std::gcd(z1, z2);
  // |z1 * z2| <= 4 x 10^18 fits in 64 bits.
  result.kgv = std::abs(z1 / result.ggt * z2);
  result.reduced = {z1 / result.ggt, z2 / result.ggt};
  result.common1 = {result.kgv / z1, result.kgv};
  result.common2 = {result.kgv / z2, result.kgv};
  return result;
}
