#include "frame/waiting_dialogs.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/screen_dump.h"

namespace {

const std::string kEscFooter = std::string(15, ' ') + "│ Beenden: Esc  │" + std::string(48, ' ');
const std::string kAgainFooter = std::string(6, ' ') + "│ Neue Berechnung: beliebige Taste │" +
                                 std::string(7, ' ') + "│ Beenden: Esc  │" + std::string(14, ' ');

// The footer with spinner and clock drawn over it, trailing blanks removed.
std::string WithClock(std::string footer, const std::string& spinner, const std::string& time) {
  std::string row = footer.substr(0, 1) + spinner + footer.substr(2);
  // The footers are ASCII from column 34 on, so byte offsets equal columns there.
  const std::size_t clock_at = row.size() - 9;
  row.replace(clock_at, 8, time);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

TEST(WaitForEsc, FooterOnRow50KeepsRunningUntilEsc) {
  HeadlessConsole h;
  h.Screen().SetScreenSize(80, 50);
  h.platform.Type("5").Press(KeyName::Enter).Press(KeyName::Up).Press(KeyName::Esc);
  std::optional<int> attr_after;
  const auto outcome = h.Run([&](Console& c) {
    WaitForEsc(c, 50);
    attr_after = c.Screen().CurrentAttr();
  });
  ASSERT_FALSE(outcome.script_ran_dry);
  EXPECT_EQ(attr_after, 0x70);
  // Four polls, three ticks: the Esc is answered as soon as it is polled.
  EXPECT_EQ(RowText(h.Screen(), 50), WithClock(kEscFooter, "│", "12:00:01"));
  EXPECT_EQ(RowColours(h.Screen(), 50), "15/4 x80");
  EXPECT_EQ(RowText(h.Screen(), 49), "");
}

TEST(WaitForEsc, FirstTickShowsTheFirstSpinnerCharacter) {
  HeadlessConsole h;
  h.platform.SetDryTime(0.2);
  h.Run([](Console& c) { WaitForEsc(c, 25); });
  EXPECT_EQ(RowText(h.Screen(), 25), WithClock(kEscFooter, "─", "12:00:00"));
}

TEST(AskAgain, EscGivesZeroEveryOtherKeyOne) {
  struct Case {
    Key key;
    int result;
  };
  for (const Case& c :
       {Case{KeyName::Esc, 0}, Case{KeyName::Enter, 1}, Case{Key::Character(' '), 1},
        Case{Key::Character('j'), 1}, Case{KeyName::F1, 1}, Case{KeyName::Down, 1}}) {
    HeadlessConsole h;
    h.platform.Press(c.key);
    std::optional<int> result;
    int attr_after = 0;
    h.Run([&](Console& con) {
      result = AskAgain(con, 25);
      attr_after = con.Screen().CurrentAttr();
    });
    EXPECT_EQ(result, c.result) << c.key;
    EXPECT_EQ(attr_after, 0x0F);  // 15 on 0
    // The key typed ahead is answered before any tick.
    EXPECT_EQ(RowText(h.Screen(), 25), WithClock(kAgainFooter, " ", "        "));
    EXPECT_EQ(RowColours(h.Screen(), 25), "15/4 x80");
  }
}

TEST(AskAgain, CounterStartsAfreshOnEveryCall) {
  HeadlessConsole h;
  h.platform.KeyAt(0.4, Key::Character('x')).KeyAt(0.6, Key::Character('y'));
  std::vector<std::string> spinners;
  h.Run([&](Console& c) {
    AskAgain(c, 25);
    spinners.push_back(Cells(c.Screen(), 25, 2, 2));
    AskAgain(c, 25);
    spinners.push_back(Cells(c.Screen(), 25, 2, 2));
  });
  // "x" cuts the third pause short and is answered at once; the second call
  // ticks once before "y" comes, with its own counter.
  EXPECT_EQ(spinners, (std::vector<std::string>{"\\", "─"}));
}

}  // namespace

namespace {

TEST(WaitingLoops, KeysTypedDuringThePausesNeitherSpeedUpNorShiftTheClock) {
  // Keys that do not end the wait cut pauses short; the ticks still come at
  // the same moments as without them, and the spinner turns no faster.
  struct Seen {
    std::string footer;
    double elapsed;
  };
  const auto run = [](bool typing) {
    HeadlessConsole h;
    if (typing) {
      for (int i = 0; i < 40; ++i)
        h.platform.KeyAt(0.05 + 0.023 * i, i % 2 ? Key::Character('7') : Key(KeyName::Enter));
    }
    h.platform.KeyAt(1.02, KeyName::Esc);
    h.Run([](Console& c) { WaitForEsc(c, 25); });
    return Seen{RowText(h.Screen(), 25), h.platform.Elapsed()};
  };
  const Seen quiet = run(false);
  const Seen typed = run(true);
  EXPECT_EQ(typed.footer, quiet.footer);
  EXPECT_EQ(quiet.footer, WithClock(kEscFooter, "\\", "12:00:01"));  // 6 ticks
  EXPECT_NEAR(typed.elapsed, quiet.elapsed, 0.002);
}

TEST(WaitingLoops, TrappedKeyIsTakenAwayAndItsHandlerRunsAtTheNextTick) {
  HeadlessConsole h;
  int handled = 0;
  std::optional<int> result;
  h.platform.Press(KeyName::F10).Press(KeyName::F10);
  h.platform.KeyAt(1.0, KeyName::Esc);
  h.Run([&](Console& c) {
    c.TrapKey(16, Key(KeyName::F10).TrapDefinition());
    c.TrapKey(16, [&](Console&) { ++handled; });
    c.TrapKey(16, TrapSwitch::Enable);
    result = AskAgain(c, 25);  // F10 never ends the dialog: the trap takes it
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(handled, 2);  // one press per pass, each handled in the next pass
}

}  // namespace
