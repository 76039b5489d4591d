#include "calc/prime_table_math.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool IsPrime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

TEST(OddPrimesTest, ExactlyTheOddPrimesUpTo4350) {
  const std::vector<std::int16_t> primes = OddPrimesUpTo(4350);
  std::vector<std::int16_t> expected;
  for (int n = 3; n <= 4350; n += 2) {
    if (IsPrime(n)) expected.push_back(static_cast<std::int16_t>(n));
  }
  EXPECT_EQ(primes, expected);
  EXPECT_EQ(primes.size(), 593u);
  EXPECT_EQ(primes.back(), 4349);
}

TEST(OddPrimesTest, SmallBounds) {
  EXPECT_EQ(OddPrimesUpTo(2), std::vector<std::int16_t>{});
  EXPECT_EQ(OddPrimesUpTo(9), (std::vector<std::int16_t>{3, 5, 7}));
  EXPECT_EQ(OddPrimesUpTo(25), (std::vector<std::int16_t>{3, 5, 7, 11, 13, 17, 19, 23}));
}

}  // namespace
