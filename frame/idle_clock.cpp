#include "frame/idle_clock.h"

#include <array>
#include <cstdio>

#include "console/console.h"

namespace {

constexpr float kPauseSeconds = 0.15F;
constexpr std::array<const char*, 4> kSpinner = {"─", "\\", "│", "/"};

// Waits until a clock reading exceeds start + 0.15 s, sleeping instead of
// polling. A reading below the start means midnight passed; the monotonic
// clock then ends the pause.
void Pause(Console& console) {
  const float start = console.SecondsSinceMidnight();
  const float end = start + kPauseSeconds;
  const double monotonic_start = console.MonotonicSeconds();
  for (;;) {
    const float now = console.SecondsSinceMidnight();
    if (now > end) return;
    if (now < start) {
      const double left = kPauseSeconds - (console.MonotonicSeconds() - monotonic_start);
      if (left <= 0) return;
      console.Sleep(left);
      continue;
    }
    // Readings step in hundredths, so ask for one more to land past the end.
    console.Sleep(static_cast<double>(end - now) + 0.01);
  }
}

}  // namespace

std::string DisplayDate(Console& console) {
  const LocalTime today = console.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", today.day, today.month, today.year);
  return text;
}

void IdleTick(Console& console, std::int16_t row, std::int16_t& counter) {
  // A pass of a waiting loop is a step of its own: trapped keys are handled here.
  console.RunPendingTraps();
  Pause(console);
  TextScreen& screen = console.Screen();
  screen.MoveCursor(row, 72);
  screen.PrintText(console.TimeText(), PrintEnd::Stay);
  screen.MoveCursor(std::nullopt, 2);
  counter = static_cast<std::int16_t>(counter + 1);
  if (counter > 4) counter = 1;
  screen.PrintText(kSpinner[static_cast<std::size_t>(counter - 1)], PrintEnd::Stay);
}
