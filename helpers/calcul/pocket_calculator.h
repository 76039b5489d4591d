// The pocket calculator: two hint rows, its footer in the last row, and one
// expression per line in the rows between, each answered with its result or
// a message; it fills the terminal's window and follows its size.
#pragma once

class Console;

// Runs until Esc; leaves a cleared screen in bright white on black.
void PocketCalculator(Console& console);
