/*
 * Drives the Console on a headless platform and checks what a program using it would see: clock
 * readings, keys, trapped keys, commands, fatal errors, repaints and window sizes. A test queues
 * its input on the platform first (typed text, key presses, resizes, a command's outcome), then
 * calls the console, which takes that input in order. Results are read back from returned keys,
 * from the text and colours of screen rows, and from the platform's counts of beeps, presents and
 * commands. Trap tests depend on order: a key is trapped only when a read reaches it while its
 * slot is enabled, and the handler runs later, in RunPendingTraps.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <array>

#include "console/fatal_error.h"
#include "console/line_input.h"
#include "support/screen_dump.h"

namespace {

const Key kComma = Key::Character(',');

// The date is fixed because the callers check only the time of day; the last argument is
// hundredths, so 50 means half a second.
LocalTime At(int hour, int minute, int second, int hundredths) {
  return LocalTime{2024, 2, 3, hour, minute, second, hundredths};
}

TEST(ConsoleClock, TimeTextRoundsHalfSecondsUpWithCarry) {
  struct Case {
    LocalTime time;
    const char* text;
  };
  // 49 hundredths stay in the second and 50 move on to the next. The carry runs through minutes
  // and hours, so 09:59:59.99 reads 10:00:00, and 23:59:59.50 wraps to 00:00:00 instead of reading
  // 24:00:00.
  for (const Case& c :
       {Case{At(9, 5, 7, 49), "09:05:07"}, Case{At(9, 5, 7, 50), "09:05:08"},
        Case{At(9, 59, 59, 99), "10:00:00"}, Case{At(23, 59, 59, 50), "00:00:00"}}) {
    HeadlessPlatform platform(c.time);
    Console console(platform);
    EXPECT_EQ(console.TimeText(), c.text);
  }
}

TEST(ConsoleClock, SecondsSinceMidnightAndDate) {
  HeadlessPlatform platform(At(12, 0, 0, 25));
  Console console(platform);
  // 12 * 3600 + 0.25. A float holds this exactly, so plain equality works; the later 86399.99F
  // matches only when the result rounds to the same nearest float.
  EXPECT_EQ(console.SecondsSinceMidnight(), 43200.25F);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::array{console.Now().year, console.Now().month, console.Now().day}),
            (std::array{2024, 2, 3}));

  HeadlessPlatform late(LocalTime{2024, 12, 31, 23, 59, 59, 99});
  Console late_console(late);
  EXPECT_EQ(late_console.SecondsSinceMidnight(), 86399.99F);
  // Sleep moves the headless clock: 59.99 + 0.02 seconds leaves 0.01 of the new day, and day,
  // month and year must all carry with it.
  late_console.Sleep(0.02);  // across midnight into the new year
  EXPECT_EQ(late_console.SecondsSinceMidnight(), 0.01F);
  EXPECT_EQ((std::array{late_console.Now().year, late_console.Now().month, late_console.Now().day}),
            (std::array{2025, 1, 1}));
}

TEST(ConsoleKeys, PollKeyGivesKeysInOrderAndNothingWhenNone) {
  HeadlessConsole h;
  h.platform.Press(KeyName::F1).Press(KeyName::Esc).Type("a");
  EXPECT_EQ(h.console.PollKey(), Key(KeyName::F1));
  EXPECT_EQ(h.console.PollKey(), Key(KeyName::Esc));
  EXPECT_EQ(h.console.PollKey(), Key::Character('a'));
  EXPECT_EQ(h.console.PollKey(), std::nullopt);
}

// Gives each test slot 15 with the comma as its key and a handler that counts its calls. The slot
// is not switched on here, so a test must enable it before its commas are trapped.
class ConsoleTraps : public ::testing::Test {
 protected:
  void SetUp() override {
    h.console.TrapKey(15, kComma.TrapDefinition());
    h.console.TrapKey(15, [this](Console&) { ++handled; });
  }
  HeadlessConsole h;
  int handled = 0;
};

TEST_F(ConsoleTraps, TrappedKeysNeverReachTheBuffer) {
  h.console.TrapKey(15, TrapSwitch::Enable);
  h.platform.Type(",1,,2");
  // This read has to pass the leading comma to get to the 1; the next one passes two more before
  // the 2.
  EXPECT_EQ(h.console.WaitKey({7, 7}), Key::Character('1'));
  EXPECT_EQ(h.console.WaitKey({7, 7}), Key::Character('2'));
  EXPECT_EQ(handled, 0);  // handlers wait for a step between routines
  h.console.RunPendingTraps();
  // Three commas were trapped, yet the handler runs once: presses that come before the handler's
  // step merge into one pending event. Running it clears the event, so the second call below adds
  // nothing.
  EXPECT_EQ(handled, 1);
  h.console.RunPendingTraps();
  EXPECT_EQ(handled, 1);
}

TEST_F(ConsoleTraps, DisablingDropsThePendingEventAndLetsTheKeyThrough) {
  h.console.TrapKey(15, TrapSwitch::Enable);
  h.platform.Type(",");
  // The poll is what takes the comma out of the input and makes the event pending. Without it
  // there would be nothing for Disable to drop.
  EXPECT_EQ(h.console.PollKey(), std::nullopt);
  h.console.TrapKey(15, TrapSwitch::Disable);
  // Enabling again must not bring back the dropped event, so the handler count stays at 0.
  h.console.TrapKey(15, TrapSwitch::Enable);
  h.console.RunPendingTraps();
  EXPECT_EQ(handled, 0);
  h.console.TrapKey(15, TrapSwitch::Disable);
  h.platform.Type(",");
  EXPECT_EQ(h.console.PollKey(), kComma);
}

TEST_F(ConsoleTraps, KeypadCommaDoesNotMatchTheMainKeyboardsComma) {
  h.console.TrapKey(15, TrapSwitch::Enable);
  h.platform.Press(Key::Character(',', Key::Block::Keypad));
  // The key still compares equal to kComma, so equality does not tell the two commas apart; only
  // the trap does.
  EXPECT_EQ(h.console.PollKey(), kComma);
}

// A slot with a notice answers each press where it stands among the keys
// typed: from when a read reaches the press until the next key is read, or
// the slot is disabled, the notice covers the bottom row; then the row is as
// it was. The cursor and the colours stay the program's.
TEST_F(ConsoleTraps, ANoticeAnswersEachPressInItsPlaceUntilTheNextKey) {
  TextScreen& screen = h.Screen();
  screen.SetColors(0, 7);
  screen.ClearScreen();
  // Esc goes into columns 3 to 5, which gives the row its runs of 2, 3 and 75 cells, 80 in all.
  // Restoring the row must bring back both the text and these colours.
  screen.MoveCursor(25, 3);
  screen.SetColors(15, 4);
  screen.PrintItem("Esc", PrintEnd::Stay);
  screen.SetColors(14, 1);
  screen.MoveCursor(3, 5);
  h.console.TrapNotice(15, " Komma! ", {15, 2});
  h.console.TrapKey(15, TrapSwitch::Enable);
  h.platform.Bytes("1,2,");  // one read: each comma waits for its place

  EXPECT_EQ(h.console.WaitKey({7, 7}), Key::Character('1'));
  EXPECT_EQ(h.platform.Beeps(), 0);
  // This read reaches the first comma, which beeps and puts up the notice, then takes the 2, which
  // removes the notice again before the row is checked.
  EXPECT_EQ(h.console.WaitKey({7, 7}), Key::Character('2'));
  EXPECT_EQ(h.platform.Beeps(), 1);
  EXPECT_EQ(RowText(screen, 25), "  Esc");
  EXPECT_EQ(RowColours(screen, 25), "0/7 x2, 15/4 x3, 0/7 x75");

  // The last comma has no key behind it, so the poll returns nothing and the notice stays up.
  EXPECT_EQ(h.console.PollKey(), std::nullopt);
  EXPECT_EQ(h.platform.Beeps(), 2);
  EXPECT_EQ(RowText(screen, 25), " Komma!");
  EXPECT_EQ(RowColours(screen, 25), "15/2 x80");
  EXPECT_EQ(screen.RawRow(), 3);
  EXPECT_EQ(screen.RawColumn(), 5);
  // Background 1 in the high digit and foreground 14 in the low one, as set before the notice; the
  // notice's own 15 on 2 must not leak into later printing.
  EXPECT_EQ(screen.CurrentAttr(), 0x1E);
  EXPECT_FALSE(h.console.KeyWaiting());

  h.console.TrapKey(15, TrapSwitch::Disable);
  EXPECT_EQ(RowText(screen, 25), "  Esc");
  EXPECT_EQ(RowColours(screen, 25), "0/7 x2, 15/4 x3, 0/7 x75");
  EXPECT_EQ(handled, 0);  // the handler still waits for its step, as without a notice
}

// A slot takes its key only with the same modifiers held: Ctrl+Up is not Up,
// 'A' is not 'a', whichever of the two the slot holds.
TEST(ConsoleTrapModifiers, ASlotTakesItsKeyOnlyWithItsOwnModifiers) {
  struct Case {
    Key slot;
    Key pressed;
    bool trapped;
  };
  const Key up(KeyName::Up);
  const Key ctrl_up = up.Plus(Key::kCtrl);
  const Key a = Key::Character('a');
  for (const Case& c : {
           Case{ctrl_up, ctrl_up, true},
           Case{ctrl_up, up, false},
           Case{ctrl_up, up.Plus(Key::kAlt), false},
           Case{ctrl_up, ctrl_up.Plus(Key::kShift), false},
           Case{up, ctrl_up, false},
           Case{Key(KeyName::F1), Key(KeyName::F1, Key::kShift), false},
           Case{a, Key::Character('A'), false},
           Case{Key::Character('A'), a, false},
           Case{a, a.Plus(Key::kAlt), false},
           Case{a.Plus(Key::kAlt), a.Plus(Key::kAlt), true},
       }) {
    SCOPED_TRACE("slot " + c.slot.Describe() + ", pressed " + c.pressed.Describe());
    // A fresh console for each case, so no slot definition or unread key carries over into the
    // next.
    HeadlessConsole h;
    h.console.TrapKey(15, c.slot.TrapDefinition());
    h.console.TrapKey(15, TrapSwitch::Enable);
    h.platform.Press(c.pressed);
    // A key the slot does not take must come back with its modifiers intact. The slot has no
    // handler here, and a matching key is still kept from the reader.
    EXPECT_EQ(h.console.PollKey(), c.trapped ? std::nullopt : std::optional<Key>(c.pressed));
  }
}

TEST(ConsoleTrapErrors, BadSlotsAndDefinitionsAreIllegal) {
  HeadlessConsole h;
  EXPECT_THROW(h.console.TrapKey(14, TrapSwitch::Enable), FatalErrorRaised);
  EXPECT_THROW(h.console.TrapKey(26, TrapSwitch::Enable), FatalErrorRaised);
  // The length is given because the text begins with a zero byte; built from the bare literal, the
  // view would be empty instead of one byte long.
  EXPECT_THROW(h.console.TrapKey(15, std::string_view("\x00", 1)), FatalErrorRaised);
}

TEST(ConsoleCommands, CommandsAreRecordedAndOverlongOnesRefused) {
  HeadlessConsole h;
  h.console.RunCommand("calcul");
  EXPECT_EQ(h.platform.Commands(), std::vector<std::string>{"calcul"});
  EXPECT_NO_THROW(h.console.RunCommand(std::string(124, 'x')));
  EXPECT_THROW(h.console.RunCommand(std::string(125, 'x')), FatalErrorRaised);
  // The 125-character command is refused before it gets to the platform, so only the first two are
  // recorded.
  EXPECT_EQ(h.platform.Commands().size(), 2u);
}

TEST(ConsoleCommands, CursorLeftOnTheBottomRowScrollsOnce) {
  HeadlessConsole h;
  h.Screen().PrintText("first", PrintEnd::Stay);
  CommandOutcome outcome;
  outcome.cursor = std::pair{25, 7};
  h.platform.SetCommandOutcome(outcome);
  h.console.RunCommand("list calcul.txt");
  // The command left the cursor at row 25, column 7. The screen moves up one row and the cursor
  // goes to the start of row 24, not to column 7.
  EXPECT_EQ(h.Screen().RawRow(), 24);
  EXPECT_EQ(h.Screen().RawColumn(), 1);
  EXPECT_EQ(RowText(h.Screen(), 1), "");  // scrolled away
}

// A program that cannot be started is the caller's to report; the program goes on.
TEST(ConsoleCommands, ProgramThatCannotStartIsReportedNotFatal) {
  HeadlessConsole h;
  h.Screen().PrintText("first", PrintEnd::Stay);
  CommandOutcome failed;
  failed.status = CommandOutcome::Status::NotStarted;
  failed.reason = "Resource temporarily unavailable";
  h.platform.SetCommandOutcome(failed);
  CommandOutcome outcome;
  EXPECT_NO_THROW(outcome = h.console.RunCommand("calcul"));
  EXPECT_EQ(outcome.status, CommandOutcome::Status::NotStarted);
  EXPECT_EQ(outcome.reason, "Resource temporarily unavailable");
  // The failed start leaves the screen alone: no scrolling, and the earlier text is still in row
  // 1.
  EXPECT_EQ(RowText(h.Screen(), 1), "first");
}

TEST(ConsoleFatalError, ShowsTextAndRoutineWaitsForAKeyAndExitsWithOne) {
  HeadlessConsole h;
  h.platform.Type("typed before the error is discarded");
  // This key comes later than the typed text, so there is still one to answer the prompt once that
  // text is thrown away.
  h.platform.KeyAt(5.0, Key::Character('x'));
  const auto outcome = h.Run([](Console& c) {
    c.Screen().PrintText("before", PrintEnd::Stay);
    // Row 99 is outside the screen, which raises the error. The message names the calling
    // function, and for a lambda that is operator().
    c.Screen().MoveCursor(99);
  });
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_EQ(outcome.exit_reason, "Illegal function call in operator()");
  EXPECT_EQ(RowTexts(h.Screen(), 1, 5),
            (std::vector<std::string>{"before", "Illegal function call in operator()", "",
                                      "Hit any key to return to system", ""}));
}

TEST(ConsoleEnd, EndProgramReturnsToTheStartSizeAndExitsZero) {
  HeadlessConsole h;
  const auto outcome = h.Run([](Console& c) {
    c.Screen().SetScreenSize(80, 50);
    c.EndProgram();
  });
  EXPECT_EQ(outcome.exit_status, 0);
  EXPECT_EQ(outcome.exit_reason, "");
  EXPECT_EQ(h.Screen().Rows(), 25);
}

// A platform that can ask for a repaint, as a terminal does after a resize.
class RepaintingPlatform : public HeadlessPlatform {
 public:
  // Stays set until a test clears it; RepaintDue only reads it. While it is true every Present has
  // a reason to paint.
  bool due = false;
  bool RepaintDue() override { return due; }
};

TEST(ConsolePresent, PresentsOnlyWhatIsNewToThePlatform) {
  RepaintingPlatform platform;
  Console console(platform);
  // The first Present has the whole screen to show, so the count starts at 1 and the quiet steps
  // below must leave it there.
  console.Present();
  EXPECT_EQ(platform.Presents(), 1);
  // Polls and pauses that change nothing present nothing.
  EXPECT_EQ(console.PollKey(), std::nullopt);
  console.Sleep(0.1);
  EXPECT_EQ(platform.Presents(), 1);

  const struct {
    const char* what;
    void (*step)(Console&, RepaintingPlatform&);
  } steps[] = {
      {"a print",
       [](Console& c, RepaintingPlatform&) { c.Screen().PrintText("a", PrintEnd::Stay); }},
      {"a cell written again as it was",
       [](Console& c, RepaintingPlatform&) {
         // Puts the same letter in the same cell. It still counts as new, so presenting follows
         // writes and does not compare contents.
         c.Screen().MoveCursor(1, 1);
         c.Screen().PrintText("a", PrintEnd::Stay);
       }},
      {"the cursor moved", [](Console& c, RepaintingPlatform&) { c.Screen().MoveCursor(5, 5); }},
      {"the platform asks", [](Console&, RepaintingPlatform& p) { p.due = true; }},
      {"a command ran",
       [](Console& c, RepaintingPlatform& p) {
         // Clears the request left by the step before, so that the command alone has to account
         // for the next present.
         p.due = false;
         c.RunCommand("true");
       }},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.step(console, platform);
    // Read after the step, so anything the step presented itself is not counted; the Present below
    // must add exactly one.
    const int before = platform.Presents();
    console.Present();
    EXPECT_EQ(platform.Presents(), before + 1);
  }
  // The line input's cursor is another view of the same model.
  platform.due = false;
  // Gives WaitKey a key to return with, so it does not have to wait.
  platform.Type("x");
  const int before = platform.Presents();
  console.WaitKey(CursorShape{0, 7});
  EXPECT_EQ(platform.Presents(), before + 1);
  // WaitKey presented the screen with its own cursor shape. Going back to the program's cursor is
  // one more change, and after that there is nothing new.
  console.Present();
  EXPECT_EQ(platform.Presents(), before + 2);
  console.Present();
  EXPECT_EQ(platform.Presents(), before + 2);
}

TEST(ConsoleWindowSize, AFollowingScreenTakesEachNewSizeOnceAndOthersKeepTheirs) {
  HeadlessConsole h;
  h.platform.SetSize({40, 120});
  // Zahlwerk's own screens stay 80 x 25 and hear of no resize.
  h.platform.Resize({50, 160}).Type("a");
  EXPECT_EQ(h.console.WaitKey(), Key::Character('a'));
  EXPECT_EQ((std::array{h.Screen().Columns(), h.Screen().Rows()}), (std::array{80, 25}));

  h.console.FollowTerminalSize();
  // Sizes go in as rows, columns and are checked as columns, rows. Following takes up the size the
  // window already has, here 50 rows by 160 columns, without a Resize key.
  EXPECT_EQ((std::array{h.Screen().Columns(), h.Screen().Rows()}), (std::array{160, 50}));
  // Two reports of one size are one Resize; a window below 80 x 10 keeps 80 x 10.
  h.platform.Resize({24, 100}).Resize({24, 100}).Type("b").Resize({5, 60}).Type("c");
  EXPECT_EQ(h.console.WaitKey(), Key(KeyName::Resize));
  // The screen has the size that belongs to this Resize, although a smaller one is already queued
  // behind the b.
  EXPECT_EQ((std::array{h.Screen().Columns(), h.Screen().Rows()}), (std::array{100, 24}));
  EXPECT_EQ(h.console.WaitKey(), Key::Character('b'));
  EXPECT_EQ(h.console.WaitKey(), Key(KeyName::Resize));
  // Each dimension has its own minimum: 60 columns become 80 and 5 rows become 10.
  EXPECT_EQ((std::array{h.Screen().Columns(), h.Screen().Rows()}), (std::array{80, 10}));
  EXPECT_EQ(h.console.WaitKey(), Key::Character('c'));
}

TEST(ConsoleWindowSize, LineInputEndsOnAResizeWithTheLineSoFarAndWrapsAtTheNewWidth) {
  HeadlessConsole h;
  h.platform.SetSize({25, 100});
  h.console.FollowTerminalSize();
  h.platform.Type("12").Resize({30, 120}).Type(std::string(130, '7')).Press(KeyName::Enter);
  const ReadLineResult cut = ReadLine(h.console, {.raw_line = true});
  EXPECT_EQ(cut.end, LineEnd::Resize);
  EXPECT_EQ(cut.item, "12");
  // The second call starts with an empty line: the 12 is not carried over, so a caller that wants
  // to keep it must do so itself. The 130 digits wrap at the new width into 120 and 10.
  const ReadLineResult line = ReadLine(h.console, {.raw_line = true});
  EXPECT_EQ(line.item, std::string(130, '7'));
  EXPECT_EQ(RowText(h.Screen(), 1), std::string(120, '7'));
  EXPECT_EQ(RowText(h.Screen(), 2), std::string(10, '7'));
}

}  // namespace
