#pragma once

#include <cstdint>
#include <vector>

class Console;

// Menu key 5: one number from 1 to 2 000 000 000 as a product of prime
// powers, by trial division with a progress bar that Esc abandons.
void PrimeFactors(Console& console);

// Which trial divisors the factorisation tries. A candidate passes when it
// is 2 or when no odd number from 3 to its rounded square root divides it:
// 2, every odd prime and the even numbers without a small odd divisor.
// Built once for all candidates up to `limit` from a table of smallest odd
// prime factors instead of one remainder per odd divisor.
class CandidateTest {
 public:
  explicit CandidateTest(std::int32_t limit);
  // For 2 <= candidate <= max(limit, 2).
  bool Passes(std::int32_t candidate) const;

 private:
  // For odd n: its smallest prime factor; 0 for even n.
  std::vector<std::int32_t> smallest_factor_;
};
