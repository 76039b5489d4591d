/*
 * Breaks a whole number into primes. Trial division removes the small factors first; what is left
 * is split recursively by Pollard's rho until the primality test accepts each part. The order
 * matters: rho expects an odd composite number, so factors of 2 must be gone and primes recognised
 * before it runs. Sorting at the end brings equal primes together so that they can be counted as
 * exponents.
 */
#include "helpers/calcul/working_factors.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

__extension__ using Wide = unsigned __int128;

std::uint64_t MulMod(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
  // The product of two 64-bit numbers needs up to 128 bits; it is widened before multiplying and
  // fits again after the remainder.
  return static_cast<std::uint64_t>(static_cast<Wide>(a) * b % m);
}

std::uint64_t PowMod(std::uint64_t base, std::uint64_t exponent, std::uint64_t m) {
  std::uint64_t result = 1;
  base %= m;
  while (exponent > 0) {
    if (exponent & 1) result = MulMod(result, base, m);
    base = MulMod(base, base, m);
    exponent >>= 1;
  }
  return result;
}

// A factor of the composite odd n other than 1 and n.
std::uint64_t RhoFactor(std::uint64_t n) {
  // Each c gives another sequence v² + c; a c whose cycle yields only n itself is given up for the
  // next. On a prime n this would never return.
  for (std::uint64_t c = 1;; ++c) {
    const auto step = [&](std::uint64_t v) { return (MulMod(v, v, n) + c) % n; };
    std::uint64_t y = 2;
    std::uint64_t x = y;
    std::uint64_t g = 1;
    std::uint64_t q = 1;
    std::uint64_t saved = y;
    constexpr std::uint64_t kBatch = 128;
    for (std::uint64_t r = 1; g == 1; r <<= 1) {
      x = y;
      for (std::uint64_t i = 0; i < r; ++i) y = step(y);
      for (std::uint64_t k = 0; k < r && g == 1; k += kBatch) {
        // Keeps the start of the batch, so that it can be walked again if its combined gcd is n.
        saved = y;
        for (std::uint64_t i = 0; i < std::min(kBatch, r - k); ++i) {
          y = step(y);
          // Gathers up to 128 differences in one product, so that a single gcd tests them all
          // instead of one gcd a step.
          q = MulMod(q, x > y ? x - y : y - x, n);
        }
        g = std::gcd(q, n);
      }
    }
    if (g == n) {
      // The batch overshot: step once at a time from its start.
      do {
        saved = step(saved);
        g = std::gcd(x > saved ? x - saved : saved - x, n);
      } while (g == 1);
    }
    if (g != n) return g;
  }
}

void Split(std::uint64_t n, std::vector<std::uint64_t>& primes) {
  if (n == 1) return;
  // Must come before RhoFactor, which does not end on a prime. Its factor lies strictly between 1
  // and n, so both recursive calls get smaller numbers.
  if (IsPrime(n)) {
    primes.push_back(n);
    return;
  }
  const std::uint64_t factor = RhoFactor(n);
  Split(factor, primes);
  Split(n / factor, primes);
}

}  // namespace

bool IsPrime(std::uint64_t n) {
  if (n < 2) return false;
  constexpr std::array<std::uint64_t, 12> kBases = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
  for (const std::uint64_t p : kBases) {
    // Settles the bases and their multiples; what passes is odd, larger than 37 and shares no
    // factor with a base.
    if (n % p == 0) return n == p;
  }
  std::uint64_t d = n - 1;
  int s = 0;
  while ((d & 1) == 0) {
    d >>= 1;
    ++s;
  }
  // For n = 41, n - 1 = 5 · 2³, so d = 5 and s = 3. Base 2 gives 2^5 = 32, whose square is 40 = n
  // - 1 modulo 41, so this base does not show n to be composite.
  for (const std::uint64_t a : kBases) {
    std::uint64_t x = PowMod(a, d, n);
    if (x == 1 || x == n - 1) continue;
    bool composite = true;
    for (int i = 1; i < s && composite; ++i) {
      x = MulMod(x, x, n);
      if (x == n - 1) composite = false;
    }
    if (composite) return false;
  }
  return true;
}

std::vector<PrimePowerOf> PrimeFactorsOf(std::uint64_t n) {
  std::vector<std::uint64_t> primes;
  // Small factors by trial division, the rest by Pollard's rho.
  for (std::uint64_t p = 2; p < 1000 && p * p <= n; p += (p == 2 ? 1 : 2)) {
    while (n % p == 0) {
      primes.push_back(p);
      n /= p;
    }
  }
  // For 84 the loop takes out 2, 2 and 3 and stops at 7, since 5 · 5 > 7. The remaining 7 is prime
  // and is added here; a remainder of 1 adds nothing.
  Split(n, primes);
  std::sort(primes.begin(), primes.end());
  std::vector<PrimePowerOf> powers;
  for (const std::uint64_t p : primes) {
    if (!powers.empty() && powers.back().first == p) {
      ++powers.back().second;
    } else {
      powers.emplace_back(p, 1);
    }
  }
  return powers;
}
