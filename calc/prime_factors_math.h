// Trial division of a number from 1 to 2 000 000 000 with 32-bit
// integers, reporting its progress as it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "console/exact_number.h"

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

enum class FactorisationEntry {
  Valid,       // a whole number from 2 to 2 000 000 000
  One,         // 1: no prime and no prime factors
  OutOfRange,  // below 1, above 2 000 000 000 or rejected; tested unrounded
  NotWhole,    // within the range, with a fractional part
};

FactorisationEntry CheckFactorisationEntry(const ExactNumber& z);

struct PrimePower {
  std::int32_t prime = 0;
  std::int16_t exponent = 0;

  bool operator==(const PrimePower&) const = default;
};

struct Factorisation {
  // Esc at a progress update: the factors so far, the rest not divided out.
  bool abandoned = false;
  // The factors up to the rounded square root of the number, in order.
  std::vector<PrimePower> factors;
  // What is left: 1, or the one prime factor above the square root. With
  // no factors at all it is the number itself, a prime (for numbers above 1).
  std::int32_t rest = 1;
};

struct FactorisationWatch {
  // Every eighth candidate that passes the test, before it is tried: the
  // share done, candidate² / number in percent. False abandons the run.
  std::function<bool(std::int16_t percent)> progress;
  // Each prime power as soon as it is divided out.
  std::function<void(const PrimePower&)> factor;
};

// For 2 <= number <= 2 000 000 000 (1 gives no factors and rest 1). `update_counter` counts the
// passing candidates towards the next progress update, across calls.
Factorisation Factorise(std::int32_t number, std::int16_t& update_counter,
                        const FactorisationWatch& watch = {});
