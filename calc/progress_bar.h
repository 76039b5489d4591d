#pragma once

#include <cstdint>

class Console;

// The two-row bar at the foot of the 80 x 25 screen while a long
// calculation runs. 0 draws it empty with its texts; 1 to 99 fill it from
// the left to that share, 100 and more count as 99. The cursor is put back
// where it was and the colours are left at 0 on 7.
void ProgressBar(Console& console, std::int16_t percent);
