#include "frame/waiting_dialogs.h"

#include <optional>

#include "console/console.h"
#include "frame/idle_clock.h"

namespace {

constexpr const char* kEscFooter =
    "               │ Beenden: Esc  │                                                ";
constexpr const char* kAgainFooter =
    "      │ Neue Berechnung: beliebige Taste │       │ Beenden: Esc  │              ";

void DrawFooter(Console& console, std::int16_t row, const char* footer) {
  TextScreen& screen = console.Screen();
  screen.MoveCursor(row);
  screen.SetColors(15, 4);
  screen.PrintText(footer, PrintEnd::Stay);
}

// Turns the clock and spinner in `row` until a key comes that `ends` accepts,
// and returns that key.
template <typename Accept>
std::optional<Key> WaitForKey(Console& console, std::int16_t row, Accept ends) {
  IdleClock clock;
  std::optional<Key> key;
  do {
    key = console.PollKey();
    IdleTick(console, row, clock);
  } while (!ends(key));
  return key;
}

}  // namespace

void WaitForEsc(Console& console, std::int16_t row) {
  DrawFooter(console, row, kEscFooter);
  WaitForKey(console, row, [](const std::optional<Key>& key) { return key == KeyName::Esc; });
  console.Screen().SetColors(0, 7);
}

bool AskAgain(Console& console, std::int16_t row) {
  DrawFooter(console, row, kAgainFooter);
  // Any key ends this dialog: a terminal too short for the screen must show it.
  console.Screen().KeepRowInView(row);
  const std::optional<Key> key =
      WaitForKey(console, row, [](const std::optional<Key>& typed) { return typed.has_value(); });
  console.Screen().SetColors(15, 0);
  return key != KeyName::Esc;
}
