// The date of the header bars and one step of the idle clock and spinner.
#pragma once

#include <cstdint>
#include <string>

class Console;

// Today's date as dd.mm.yyyy.
std::string DisplayDate(Console& console);

// Pauses a little more than 0.15 s, then draws the time at column 72 and the
// next spinner character at column 2 of `row`; `counter` runs 1, 2, 3, 4, 1, ...
void IdleTick(Console& console, std::int16_t row, std::int16_t& counter);
