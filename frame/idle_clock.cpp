#include "frame/idle_clock.h"

#include <array>
#include <cstdio>

#include "console/console.h"

namespace {

constexpr float kPauseSeconds = 0.15F;
constexpr double kWakeSlack = 1e-4;
constexpr std::array<const char*, 4> kSpinner = {"─", "\\", "│", "/"};

// Waits until a clock reading exceeds start + 0.15 s, sleeping instead of
// polling. A reading below the start means midnight passed; the monotonic
// clock then ends the pause. The clock is read only at the planned wake-ups,
// so a key waking the sleep early changes nothing of when the pause ends.
// Returns false, keeping the pause in `clock`, when a key is waiting first.
bool Pause(Console& console, IdleClock& clock) {
  // A pause cut short goes on to its own end, unless its loop left it long ago.
  if (clock.unfinished &&
      console.MonotonicSeconds() - clock.unfinished->interrupted > kPauseSeconds) {
    clock.unfinished.reset();
  }
  IdleClock::Pause pause = clock.unfinished.value_or(
      IdleClock::Pause{console.SecondsSinceMidnight(), console.MonotonicSeconds(), 0, 0});
  clock.unfinished.reset();
  const float end = pause.start + kPauseSeconds;
  for (;;) {
    const double monotonic = console.MonotonicSeconds();
    // A sleep may end a hair early (its length is rounded); that is its end.
    if (monotonic + kWakeSlack >= pause.wake) {
      const float now = console.SecondsSinceMidnight();
      if (now < pause.start) {
        const double left = kPauseSeconds - (monotonic - pause.monotonic);
        if (left <= 0) return true;
        pause.wake = monotonic + left;
      } else if (now > end) {
        return true;
      } else {
        // Readings step in hundredths, so ask for one more to land past the end.
        pause.wake = monotonic + static_cast<double>(end - now) + 0.01;
      }
    }
    if (console.KeyWaiting()) {
      pause.interrupted = monotonic;
      clock.unfinished = pause;
      return false;
    }
    console.Sleep(pause.wake - monotonic);
  }
}

}  // namespace

std::string DisplayDate(Console& console) {
  const LocalTime today = console.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", today.day, today.month, today.year);
  return text;
}

void IdleTick(Console& console, std::int16_t row, IdleClock& clock) {
  // A pass of a waiting loop is a step of its own: trapped keys are handled here.
  console.RunPendingTraps();
  if (!Pause(console, clock)) return;
  TextScreen& screen = console.Screen();
  screen.MoveCursor(row, 72);
  screen.PrintText(console.TimeText(), PrintEnd::Stay);
  screen.MoveCursor(std::nullopt, 2);
  clock.counter = static_cast<std::int16_t>(clock.counter + 1);
  if (clock.counter > 4) clock.counter = 1;
  screen.PrintText(kSpinner[static_cast<std::size_t>(clock.counter - 1)], PrintEnd::Stay);
}
