// The date of the header bars and one step of the idle clock and spinner.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Console;

// Today's date as dd.mm.yyyy.
std::string DisplayDate(Console& console);

// The idle clock of one waiting loop: its spinner counter (1, 2, 3, 4, 1, ...;
// 0 before the first tick) and the pause a waiting key cut short, which the
// next tick finishes, so keys never shift or speed up the loop's rhythm.
struct IdleClock {
  struct Pause {
    float start = 0;         // clock reading when the pause began
    double monotonic = 0;    // monotonic seconds when the pause began
    double wake = 0;         // monotonic seconds of the next look at the clock
    double interrupted = 0;  // monotonic seconds when a key cut it short
  };
  std::int16_t counter = 0;
  std::optional<Pause> unfinished;
};

// Pauses a little more than 0.15 s, then draws the time at column 72 and the
// next spinner character at column 2 of `row`. A key arriving during the
// pause ends it at once and the tick draws nothing; the next tick sleeps to
// the same deadline.
void IdleTick(Console& console, std::int16_t row, IdleClock& clock);
