#include "frame/waiting_dialogs.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "frame/footer_texts.h"
#include "frame/idle_clock.h"
#include "frame/palette.h"

namespace {

std::string EscFooter(const Console& console) {
  return FooterBar({{16, {In(console, kQuitHint)}}});
}
std::string AgainFooter(const Console& console) {
  return FooterBar({{7, {In(console, kNewCalculationHint)}}, {50, {In(console, kQuitHint)}}});
}

void DrawFooter(Console& console, std::int16_t row, const std::string& footer) {
  TextScreen& screen = console.Screen();
  screen.MoveCursor(row);
  screen.SetColors(kBarColors);
  screen.PrintItem(footer, PrintEnd::Stay);
}

// Turns the clock and spinner in `row` until a key comes that `ends` accepts,
// and returns that key. That key is acted on as soon as it is read: the
// pause it cut short is left unfinished and draws nothing. Other keys are
// dropped, and the next tick sleeps to the deadline the key interrupted.
template <typename Accept>
std::optional<Key> WaitForKey(Console& console, std::int16_t row, Accept ends) {
  IdleClock clock;
  for (;;) {
    std::optional<Key> key = console.PollKey();
    if (ends(key)) return key;
    IdleTick(console, row, clock);
  }
}

}  // namespace

void WaitForEsc(Console& console, std::int16_t row) {
  DrawFooter(console, row, EscFooter(console));
  WaitForKey(console, row, [](const std::optional<Key>& key) { return key == KeyName::Esc; });
  console.Screen().SetColors(kBodyColors);
}

bool AskAgain(Console& console, std::int16_t row) {
  DrawFooter(console, row, AgainFooter(console));
  // Any key ends this dialog: a terminal too short for the screen must show it.
  console.Screen().KeepRowInView(row);
  const std::optional<Key> key =
      WaitForKey(console, row, [](const std::optional<Key>& typed) { return typed.has_value(); });
  console.Screen().SetColors(kAfterAskAgainColors);
  return key != KeyName::Esc;
}
