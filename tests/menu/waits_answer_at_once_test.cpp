// Every wait acts on the key that ends it as soon as the key is read: the
// next screen is presented at the key's arrival on the virtual clock, not
// when the idle pause the key cut short would have ended.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menu/main_menu.h"
#include "support/frame_recorder.h"
#include "support/screen_dump.h"

namespace {

// Mid-pause: the dialogs tick about every 0.16 s from their start near 0.
constexpr double kKeyAt = 1.07;
// What the next screen may cost before it shows: the one empty poll of the
// menu's key loop, no sleep.
constexpr double kNoSleep = HeadlessPlatform::kEmptyPollMicroseconds / 1e6 + 1e-9;

bool ShowsMenu(const PresentedFrame& frame) {
  return RowText(frame.screen, 21).find("Wähle gewünschte Funktion") != std::string::npos;
}
bool WaitsForEntry(const PresentedFrame& frame) {
  return frame.cursor.visible && !ShowsMenu(frame);
}

TEST(WaitsAnswerAtOnce, TheNextScreenShowsWhenTheKeyArrives) {
  struct Case {
    const char* dialog;
    std::function<void(HeadlessPlatform&)> before;  // keys up to the dialog
    Key key;
    std::function<bool(const PresentedFrame&)> next_screen;
  };
  const auto gcd_entries = [](HeadlessPlatform& p) { p.Type("6").Type("1\r").Type("1\r"); };
  const Case cases[] = {
      {"AskAgain, Space: a new calculation", gcd_entries, Key::Character(' '), WaitsForEntry},
      {"AskAgain, Esc: the menu", gcd_entries, KeyName::Esc, ShowsMenu},
      {"WaitForEsc, Esc: the menu", [](HeadlessPlatform& p) { p.Type("4"); }, KeyName::Esc,
       ShowsMenu},
      {"Programm nicht gefunden, a key: the menu",
       [](HeadlessPlatform& p) {
         CommandOutcome not_found;
         not_found.status = CommandOutcome::Status::NotFound;
         p.SetCommandOutcome(not_found);
         p.Type("1");
       },
       Key::Character(' '), ShowsMenu},
      {"choice box, 1: the entry of the first line", [](HeadlessPlatform& p) { p.Type("8"); },
       Key::Character('1'), WaitsForEntry},
  };
  for (const Case& c : cases) {
    const std::vector<PresentedFrame> frames = RecordFrames(
        [&](HeadlessPlatform& p) {
          c.before(p);
          p.KeyAt(kKeyAt, c.key);
        },
        [](Console& console) { MainMenu(console); }, 0.3);
    std::optional<double> shown_at;
    for (const PresentedFrame& frame : frames) {
      if (frame.elapsed >= kKeyAt && c.next_screen(frame)) {
        shown_at = frame.elapsed;
        break;
      }
    }
    ASSERT_TRUE(shown_at) << c.dialog << ": the next screen never showed";
    EXPECT_LE(*shown_at - kKeyAt, kNoSleep) << c.dialog;
  }
}

}  // namespace
