#pragma once

class Console;

// Menu key 6: ggT and kgV of two numbers, the reduced fraction and the two
// unit fractions over the common denominator.
void GcdLcm(Console& console);
