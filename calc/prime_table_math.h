// The numbers of the table of primes.
#pragma once

#include <cstdint>
#include <vector>

// 2 and the odd numbers from 3 to `last` that no integer from 3 to their
// rounded square root divides: exactly the primes up to `last` (last >= 2).
std::vector<std::int16_t> PrimesUpTo(std::int16_t last);
