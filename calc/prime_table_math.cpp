#include "calc/prime_table_math.h"

#include <cmath>

namespace {

// Trial division by every integer from 3 to the rounded square root.
bool IsOddPrime(std::int16_t n) {
  const auto root = static_cast<std::int16_t>(std::nearbyint(std::sqrt(static_cast<double>(n))));
  for (std::int16_t divisor = 3; divisor <= root; ++divisor) {
    if (n % divisor == 0) return false;
  }
  return true;
}

}  // namespace

std::vector<std::int16_t> PrimesUpTo(std::int16_t last) {
  std::vector<std::int16_t> primes = {2};
  for (std::int32_t n = 3; n <= last; n += 2) {
    if (IsOddPrime(static_cast<std::int16_t>(n))) primes.push_back(static_cast<std::int16_t>(n));
  }
  return primes;
}
