// The numbers of the table of primes.
#pragma once

#include <cstdint>
#include <vector>

// The odd numbers from 3 to `last` that no integer from 3 to their rounded
// square root divides: exactly the odd primes (1 and 2 are listed apart).
std::vector<std::int16_t> OddPrimesUpTo(std::int16_t last);
