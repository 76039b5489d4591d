// Time per FormatNumber call for a mix of doubles and for integers.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "console/number_format.h"

namespace {

// Results as the calculators show them: short decimals, long fractions,
// integers held in doubles, exponent forms and bit patterns across the range.
std::vector<double> MixedDoubles() {
  std::vector<double> values = {1.0 / 3, 200.0 / 3,    0.1 + 0.2, -7.25,
                                1234.5,  100.0,        1E+16,     1.5E-16,
                                -1E-100, 1.79769E+308, 0.000123,  123456789012.0};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> moderate(-1E6, 1E6);
  for (int i = 0; i < 500; ++i) values.push_back(moderate(random));
  for (int i = 0; i < 500; ++i) {
    double value = 0;
    do {
      value = std::bit_cast<double>(random());
    } while (!std::isfinite(value));
    values.push_back(value);
  }
  return values;
}

void FormatDoubles(benchmark::State& state) {
  const std::vector<double> values = MixedDoubles();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatNumber(values[next]));
    next = next + 1 == values.size() ? 0 : next + 1;
  }
}
BENCHMARK(FormatDoubles);

void FormatInt32(benchmark::State& state) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min());
  std::vector<std::int32_t> values(1024);
  for (std::int32_t& value : values) value = any(random);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatNumber(values[next]));
    next = (next + 1) % values.size();
  }
}
BENCHMARK(FormatInt32);

void FormatInt16(benchmark::State& state) {
  std::int16_t value = -32768;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatNumber(value));
    ++value;
  }
}
BENCHMARK(FormatInt16);

}  // namespace
