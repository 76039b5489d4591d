// The pocket calculator: two hint rows, its footer, and one expression per
// line in rows 3 to 24, each answered with its result or a message.
#pragma once

class Console;

// Runs until Esc; leaves a cleared screen in bright white on black.
void PocketCalculator(Console& console);
