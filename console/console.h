// The console: the screen model, the keyboard buffer with its trap slots,
// the clock and external commands, over one platform.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "console/language.h"
#include "console/platform.h"
#include "console/text_screen.h"

class Console;
using TrapHandler = std::function<void(Console&)>;
enum class TrapSwitch { Enable, Disable };

class Console {
 public:
  static constexpr int kFirstTrapSlot = 15;
  static constexpr int kLastTrapSlot = 25;
  static constexpr std::size_t kMaxCommandLength = 124;

  explicit Console(Platform& platform);

  TextScreen& Screen() { return screen_; }
  const TextScreen& Screen() const { return screen_; }

  // For a program that lays itself out for the terminal's window instead of
  // the PC's 80 x 25: the screen takes the window's size now (at least
  // 80 x TextScreen::kFewestFreeRows; a narrower window shows the
  // too-small notice) and again whenever the window changes, and each such
  // change comes as the key KeyName::Resize, the screen cleared, for the
  // program to draw anew. Without a known size the screen stays as it is.
  void FollowTerminalSize();
  bool FollowsTerminalSize() const { return follows_size_; }

  // Keyboard. PollKey never waits and gives nothing when no key is there;
  // WaitKey (the line input's) blocks with the cursor shown in the given
  // shape; WaitKey() blocks with the cursor as the model has it (hidden
  // unless shown). Key::Text() is the key text of a PC program.
  std::optional<Key> PollKey();
  Key WaitKey(CursorShape shape);
  Key WaitKey();
  // Drops every key typed so far.
  void DiscardKeys();
  // Whether the waits read Tab (see TabReading below, which sets it for a
  // scope); the platform is told at each change.
  void SetReadsTab(bool reads);
  bool ReadsTab() const { return reads_tab_; }
  // Whether pasted text reaches the waits as typed keys (a line input
  // types it) or is refused whole with one bell (everywhere else); see
  // PasteTyping below, which sets it for a scope.
  void SetTypesPaste(bool types) { types_paste_ = types; }
  bool TypesPaste() const { return types_paste_; }
  // Whether the waits read the mouse wheel as WheelUp and WheelDown keys
  // (see WheelReading below, which sets it for a scope); the platform is
  // told at each change. Elsewhere no notch reaches a wait.
  void SetReadsWheel(bool reads);
  bool ReadsWheel() const { return reads_wheel_; }
  // The language of the screen's texts from now on; the platform is told
  // (the page's `lang`).
  void SetLanguage(Language language) {
    language_ = language;
    platform_.ScreenLanguage(LanguageTag(language));
  }
  Language TextLanguage() const { return language_; }
  // Whether a key is in the buffer (one that a trap took away is not).
  bool KeyWaiting() const;

  void TrapKey(int slot, std::string_view definition, const char* where = __builtin_FUNCTION());
  void TrapKey(int slot, TrapHandler handler, const char* where = __builtin_FUNCTION());
  void TrapKey(int slot, TrapSwitch state, const char* where = __builtin_FUNCTION());
  // A press the slot takes away is answered where it stands among the keys
  // typed: when a read reaches it (the press itself never reaches a read),
  // the bell rings and `notice` (a screen text) shows over the bottom row in
  // `colors` until the next key is read or the slot is disabled; then the
  // row is as before. An empty notice: the press goes without a word.
  void TrapNotice(int slot, std::string_view notice, ColorPair colors,
                  const char* where = __builtin_FUNCTION());
  // Whether the slot has a key; false for a slot outside 15..25.
  bool TrapDefined(int slot) const;
  // Runs the handlers of pending, enabled slots; called between two steps.
  void RunPendingTraps();

  // Clock.
  LocalTime Now() { return platform_.Now(); }
  float SecondsSinceMidnight();
  std::string TimeText();
  // Sleeps without spinning; keys arriving meanwhile go to the buffer, and
  // the first of them ends the sleep.
  void Sleep(double seconds);
  double MonotonicSeconds() { return platform_.MonotonicSeconds(); }

  // The bell goes out at once, so the frame it belongs to goes first.
  void Beep() {
    Present();
    platform_.Bell();
  }
  // Runs a command line and tells how it went: a program that could not be
  // found or started is the caller's to report. The keys in the buffer go
  // to the command, as typed ahead into it; none of them comes back.
  CommandOutcome RunCommand(std::string_view command, const char* where = __builtin_FUNCTION());
  void Present();

  [[noreturn]] void EndProgram();
  // Shows the error and where it arose, waits for a key, ends with status 1.
  [[noreturn]] void FatalError(std::string_view text, std::string_view routine);
  // The line that asks for a key before *Break* or a fatal error ends the
  // program (UTF-8); a program that returns somewhere says where.
  void SetEndHint(std::string_view utf8) { end_hint_ = utf8; }
  // The end of FatalError after its error line: the hint, one key, the end.
  // `reason`: what the error line says (UTF-8).
  [[noreturn]] void EndAfterErrorLine(int status, std::string_view reason);

 private:
  struct TrapSlot {
    bool defined = false;
    std::uint8_t flags = 0;
    std::uint8_t scan = 0;
    TrapHandler handler;
    bool enabled = false;
    bool pending = false;
    std::string notice;  // code page 437
    ColorPair notice_colors{15, 0};
  };
  // A key in the buffer, or the place of a trapped press whose slot answers
  // it with a notice (`notice_slot` its index, the key unused).
  struct Buffered {
    Key key;
    int notice_slot = -1;
  };
  // The bottom row as it was before a notice covered it.
  struct CoveredRow {
    int rows;
    int columns;
    std::vector<Cell> cells;
    int notice_slot;
  };

  TrapSlot& Slot(int slot, const char* where);
  // Gives the screen the window's size; true when that changed it.
  bool FitScreen();
  void Accept(std::vector<Key> keys);
  // Follows the paste markers of the keys dropped unread.
  void PassOver(const std::deque<Buffered>& entries);
  void Present(const CursorView& cursor);
  // Blocks until a key is in the buffer, presenting the model with `cursor`.
  Key WaitKeyShowing(const CursorView& cursor);
  // Answers the trapped presses at the front of the buffer and passes over
  // the paste markers and the pasted keys refused there; true when a key
  // follows them.
  bool AnswerTrappedPresses(const CursorView& cursor);
  // Takes the key at the front of the buffer: a notice shown goes.
  Key TakeKey();
  void ShowNotice(int slot_index, const CursorView& cursor);
  void WithdrawNotice();

  Platform& platform_;
  TextScreen screen_;
  int start_rows_ = 25;
  bool follows_size_ = false;
  std::string end_hint_ = "Hit any key to return to system";
  std::deque<Buffered> buffer_;
  std::optional<CoveredRow> covered_row_;
  bool reads_tab_ = false;
  bool reads_wheel_ = false;
  Language language_ = Language::German;
  bool types_paste_ = false;
  // Between a paste's markers as the keys are taken, and whether the bell
  // refused this paste already.
  bool in_paste_ = false;
  bool paste_refused_ = false;
  // What the platform was last given to show: the model's change count and
  // the cursor; nothing after a command, which paints over the terminal.
  struct Presented {
    std::uint64_t changes;
    CursorView cursor;
  };
  std::optional<Presented> presented_;
  std::array<TrapSlot, kLastTrapSlot - kFirstTrapSlot + 1> slots_{};
};

// While it lives, the console's waits read Tab (or, with `reads` false,
// do not); then it is as before.
class TabReading {
 public:
  explicit TabReading(Console& console, bool reads = true)
      : console_(console), before_(console.ReadsTab()) {
    console_.SetReadsTab(reads);
  }
  ~TabReading() { console_.SetReadsTab(before_); }
  TabReading(const TabReading&) = delete;
  TabReading& operator=(const TabReading&) = delete;

 private:
  Console& console_;
  bool before_;
};

// While it lives, the console's waits read the mouse wheel; then it is as before.
class WheelReading {
 public:
  explicit WheelReading(Console& console) : console_(console), before_(console.ReadsWheel()) {
    console_.SetReadsWheel(true);
  }
  ~WheelReading() { console_.SetReadsWheel(before_); }
  WheelReading(const WheelReading&) = delete;
  WheelReading& operator=(const WheelReading&) = delete;

 private:
  Console& console_;
  bool before_;
};

// While it lives, pasted text reaches the console's waits as typed keys;
// then it is as before.
class PasteTyping {
 public:
  explicit PasteTyping(Console& console) : console_(console), before_(console.TypesPaste()) {
    console_.SetTypesPaste(true);
  }
  ~PasteTyping() { console_.SetTypesPaste(before_); }
  PasteTyping(const PasteTyping&) = delete;
  PasteTyping& operator=(const PasteTyping&) = delete;

 private:
  Console& console_;
  bool before_;
};

// Runs a routine; a fatal error raised inside it is shown and ends the
// program as FatalError does.
void RunRoutine(Console& console, const std::function<void(Console&)>& routine);
// Runs the program's main routine and ends the program after it.
[[noreturn]] void RunProgram(Console& console, const std::function<void(Console&)>& main_routine);
