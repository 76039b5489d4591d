#pragma once

class Console;

// Menu key 4: 1, 2 and the odd primes up to 4350 in 13 columns on 80 x 50.
void PrimeTable(Console& console);
