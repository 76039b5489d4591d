// The longest factorisation, that of the prime 1 999 999 973 near the upper
// limit: the whole calculation on the headless platform (entry, 1 250 bar
// updates and polls, result, one tick of the closing dialog) beside the
// trial-division loop alone with the candidate test computed literally, one
// remainder per odd divisor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "calc/prime_factors.h"
#include "console/console.h"
#include "console/headless/headless_platform.h"

namespace {

constexpr std::int32_t kNumber = 1'999'999'973;

void BM_WholeCalculation(benchmark::State& state) {
  int polls = 0;
  for (auto _ : state) {
    HeadlessPlatform platform;
    // The closing dialog's first poll gets Esc; every earlier poll is the bar's.
    platform.Type("1999999973\r").KeyAtPoll(1251, KeyName::Esc);
    Console console(platform);
    PrimeFactors(console);
    polls = platform.Polls();
    if (platform.Beeps() != 1) throw std::logic_error("the calculation did not finish");
  }
  state.counters["polls"] = polls;
}
BENCHMARK(BM_WholeCalculation)->Unit(benchmark::kMillisecond);

std::int32_t RoundedRoot(std::int32_t n) {
  return static_cast<std::int32_t>(std::nearbyint(std::sqrt(static_cast<double>(n))));
}

// Trial division with the candidate test as the definition reads: every odd
// number from 3 to the rounded square root, without stopping at a divisor.
void BM_LiteralLoop(benchmark::State& state) {
  std::int64_t remainders = 0;
  for (auto _ : state) {
    remainders = 0;
    std::int32_t rest = kNumber;
    const std::int32_t limit = RoundedRoot(kNumber);
    for (std::int32_t index = 1; index <= limit; ++index) {
      const std::int32_t candidate = index == 1 ? 2 : index;
      bool passes = true;
      if (candidate != 2) {
        const std::int32_t root = RoundedRoot(candidate);
        for (std::int32_t divisor = 3; divisor <= root; divisor += 2) {
          if (candidate % divisor == 0) passes = false;
          ++remainders;
        }
      }
      benchmark::DoNotOptimize(passes);
      if (!passes) continue;
      while (rest % candidate == 0) rest /= candidate;
    }
    benchmark::DoNotOptimize(rest);
  }
  state.counters["remainders"] = static_cast<double>(remainders);
}
BENCHMARK(BM_LiteralLoop)->Unit(benchmark::kMillisecond);

// The same loop with the calculator's candidate table, without bar or polls.
void BM_TableLoop(benchmark::State& state) {
  for (auto _ : state) {
    std::int32_t rest = kNumber;
    const std::int32_t limit = RoundedRoot(kNumber);
    const CandidateTest test(limit);
    for (std::int32_t index = 1; index <= limit; ++index) {
      const std::int32_t candidate = index == 1 ? 2 : index;
      if (!test.Passes(candidate)) continue;
      while (rest % candidate == 0) rest /= candidate;
    }
    benchmark::DoNotOptimize(rest);
  }
}
BENCHMARK(BM_TableLoop)->Unit(benchmark::kMillisecond);

}  // namespace
