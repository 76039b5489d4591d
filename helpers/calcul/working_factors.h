// Prime factors of whole numbers up to 10^18: trial division by the small
// primes, then a Miller-Rabin test and Pollard's rho (Brent's variant) for
// what is left, so every such number is factorised within milliseconds.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// A prime and its exponent.
using PrimePowerOf = std::pair<std::uint64_t, int>;

// Deterministic for every 64-bit number.
bool IsPrime(std::uint64_t n);
// The prime factors of n >= 1 in ascending order; none for 1.
std::vector<PrimePowerOf> PrimeFactorsOf(std::uint64_t n);
