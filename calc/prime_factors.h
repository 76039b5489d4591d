#pragma once

#include "calc/prime_factors_math.h"

class Console;

// Menu key 5: one number from 1 to 2 000 000 000 as a product of prime
// powers, by trial division with a progress bar that Esc abandons.
void PrimeFactors(Console& console);
