/*
 * Compares PrimesUpTo with a trial-division test of each number up to 4350, then with short lists
 * written out by hand.
 */
#include "calc/prime_table_math.h"

#include <gtest/gtest.h>

namespace {

bool IsPrime(int n) {
  if (n < 2) return false;
  for (int d = 2; d * d <= n; ++d) {
    if (n % d == 0) return false;
  }
  return true;
}

TEST(PrimesTest, ExactlyThePrimesUpTo4350) {
  const std::vector<std::int16_t> primes = PrimesUpTo(4350);
  std::vector<std::int16_t> expected;
  for (int n = 1; n <= 4350; ++n) {
    if (IsPrime(n)) expected.push_back(static_cast<std::int16_t>(n));
  }
  EXPECT_EQ(primes, expected);
  EXPECT_EQ(primes.size(), 594u);
  EXPECT_EQ(primes.front(), 2);  // 1 is not a prime
  EXPECT_EQ(primes.back(), 4349);
}

// 9 and 25 are squares of primes: a search that stopped just short of divisor 3 or 5 would list
// the bound itself.
TEST(PrimesTest, SmallBounds) {
  EXPECT_EQ(PrimesUpTo(2), std::vector<std::int16_t>{2});
  EXPECT_EQ(PrimesUpTo(9), (std::vector<std::int16_t>{2, 3, 5, 7}));
  EXPECT_EQ(PrimesUpTo(25), (std::vector<std::int16_t>{2, 3, 5, 7, 11, 13, 17, 19, 23}));
}

}  // namespace
