#include "calc/prime_factors_math.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "calc/extended.h"
#include "frame/number_field.h"

namespace {

constexpr std::int32_t kLargest = 2'000'000'000;

// Every eighth passing candidate moves the bar and polls the keyboard.
constexpr std::int16_t kCandidatesPerUpdate = 8;

std::int32_t RoundedSquareRoot(std::int32_t n) {
  return static_cast<std::int32_t>(std::nearbyint(std::sqrt(static_cast<double>(n))));
}

std::int16_t Percent(std::int32_t candidate, std::int32_t number) {
  const Extended share = static_cast<Extended>(candidate) * candidate / number * 100;
  return static_cast<std::int16_t>(std::nearbyint(share));
}

}  // namespace

FactorisationEntry CheckFactorisationEntry(const ExactNumber& z) {
  // The negated test also turns away a NaN.
  if (IsInvalidEntry(z) || !(z >= 1 && z <= kLargest)) return FactorisationEntry::OutOfRange;
  if (!z.AsInteger()) return FactorisationEntry::NotWhole;
  if (z == 1) return FactorisationEntry::One;
  return FactorisationEntry::Valid;
}

CandidateTest::CandidateTest(std::int32_t limit)
    : smallest_factor_(static_cast<std::size_t>(std::max(limit, 2)) + 1, 0) {
  const auto size = static_cast<std::int64_t>(smallest_factor_.size());
  for (std::int64_t n = 3; n < size; n += 2) {
    if (smallest_factor_[static_cast<std::size_t>(n)] != 0) continue;
    smallest_factor_[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(n);
    for (std::int64_t multiple = n * n; multiple < size; multiple += 2 * n) {
      auto& factor = smallest_factor_[static_cast<std::size_t>(multiple)];
      if (factor == 0) factor = static_cast<std::int32_t>(n);
    }
  }
}

bool CandidateTest::Passes(std::int32_t candidate) const {
  // The smallest odd divisor above 1 of the candidate is the smallest prime
  // factor of its odd part; the candidate passes when that lies above the
  // rounded square root, or when there is none.
  const std::int32_t odd_part =
      candidate >> std::countr_zero(static_cast<std::uint32_t>(candidate));
  if (odd_part == 1) return true;
  return smallest_factor_[static_cast<std::size_t>(odd_part)] > RoundedSquareRoot(candidate);
}

Factorisation Factorise(std::int32_t number, std::int16_t& update_counter,
                        const FactorisationWatch& watch) {
  Factorisation result;
  result.rest = number;
  const std::int32_t limit = RoundedSquareRoot(number);
  const CandidateTest test(limit);
  for (std::int32_t index = 1; index <= limit; ++index) {
    // 2 is tried twice, for index 1 and 2: so even 1, 2 and 3 (limit 1
    // or 2) are tried with 2.
    const std::int32_t candidate = index == 1 ? 2 : index;
    if (!test.Passes(candidate)) continue;
    if (++update_counter >= kCandidatesPerUpdate) {
      update_counter = 0;
      if (watch.progress && !watch.progress(Percent(candidate, number))) {
        result.abandoned = true;
        return result;
      }
    }
    PrimePower power{candidate, 0};
    while (result.rest % candidate == 0) {
      result.rest /= candidate;  // exact, like the division of doubles it stands for
      ++power.exponent;
    }
    if (power.exponent > 0) {
      result.factors.push_back(power);
      if (watch.factor) watch.factor(power);
      if (result.rest == 1) break;
    }
  }
  return result;
}
