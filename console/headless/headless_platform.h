// The platform of the tests: scripted keys, a virtual clock that pauses
// advance instead of waiting, beeps and commands recorded, nothing painted.
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "console/platform.h"

class HeadlessPlatform : public Platform {
 public:
  // The program waited for a key after the script ran dry.
  struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("script exhausted") {}
  };
  // The program ended (EndProgram, FatalError, *Break*).
  struct ProgramEnded {
    int status;
    std::string reason;
  };

  explicit HeadlessPlatform(LocalTime start = {});

  // Script. Each call is one arrival of input, taken when the program next
  // polls or waits for a key. Keys typed with KeyAt arrive at a virtual time
  // instead, also during a pause.
  HeadlessPlatform& Type(std::string_view utf8);  // each character one key
  HeadlessPlatform& Press(Key key);               // e.g. Press(KeyName::Esc)
  HeadlessPlatform& Bytes(std::string_view raw);  // raw terminal bytes through the key decoder
  HeadlessPlatform& KeyAt(double seconds_from_start, Key key);
  // A key that arrives at the program's n-th poll (a wait with timeout 0),
  // counted from the start of the run; also taken by a blocking wait.
  HeadlessPlatform& KeyAtPoll(int poll, Key key);

  // The terminal's size, from the start on; and a resize as one arrival,
  // reported as the Resize key to a program that asked for it.
  HeadlessPlatform& SetSize(TerminalSize size);
  HeadlessPlatform& Resize(TerminalSize size);

  // Virtual time that a poll finding nothing costs.
  static constexpr long long kEmptyPollMicroseconds = 1000;

  // Once the script is dry, the program may go on pausing this long (virtual) before the run stops.
  void SetDryTime(double seconds) { dry_limit_ = seconds; }
  void SetCommandOutcome(CommandOutcome outcome) { command_outcome_ = outcome; }

  const std::vector<std::string>& Commands() const { return commands_; }
  // The keys handed to each command as typed ahead.
  const std::vector<std::vector<Key>>& TypedAheadAtCommands() const { return typed_ahead_; }
  // The screen as last presented before each command ran.
  const std::vector<TextScreen>& ScreensAtCommands() const { return screens_at_commands_; }
  int Beeps() const { return beeps_; }
  // How often the console handed the platform a frame.
  int Presents() const { return presents_; }
  // Waits with timeout 0 so far: the polls of PollKey and of discarding keys.
  int Polls() const { return polls_; }
  const CursorView& LastCursor() const { return last_cursor_; }
  // For each wait for a key (no timeout), whether the program read Tab then.
  const std::vector<bool>& TabReadAtWaits() const { return tab_at_waits_; }
  // Likewise whether it read the mouse wheel.
  const std::vector<bool>& WheelReadAtWaits() const { return wheel_at_waits_; }
  // The screen languages the program told, one entry per change.
  const std::vector<std::string>& Languages() const { return languages_; }
  double Elapsed() const { return static_cast<double>(elapsed_us_) / 1e6; }

  void Present(const TextScreen& screen, const CursorView& cursor) override;
  std::vector<Key> Wait(std::optional<double> timeout_seconds) override;
  std::optional<TerminalSize> Size() override { return size_; }
  void ReportResizes() override { reports_resizes_ = true; }
  void ReadTab(bool reads) override { reads_tab_ = reads; }
  void ReadWheel(bool reads) override { reads_wheel_ = reads; }
  void ScreenLanguage(std::string_view tag) override {
    if (languages_.empty() || languages_.back() != tag) languages_.emplace_back(tag);
  }
  LocalTime Now() override;
  double MonotonicSeconds() override { return Elapsed(); }
  void Bell() override { ++beeps_; }
  CommandOutcome RunCommand(const std::string& command, std::vector<Key> typed_ahead) override;
  [[noreturn]] void Exit(int status, const TextScreen& screen, std::string_view reason) override;

 private:
  struct Arrival {
    std::vector<Key> keys;
    std::string raw;
    std::optional<long long> due_us;
    std::optional<int> at_poll;
    std::optional<TerminalSize> resize;
  };
  std::vector<Key> Deliver();
  void Advance(long long us) { elapsed_us_ += us; }

  LocalTime start_;
  long long elapsed_us_ = 0;
  std::deque<Arrival> script_;
  KeyDecoder decoder_;
  double dry_limit_ = 1.0;
  double dry_waited_ = 0.0;
  CommandOutcome command_outcome_;
  std::vector<std::string> commands_;
  std::vector<std::vector<Key>> typed_ahead_;
  std::vector<TextScreen> screens_at_commands_;
  std::optional<TextScreen> last_frame_;
  int beeps_ = 0;
  int presents_ = 0;
  int polls_ = 0;
  CursorView last_cursor_;
  TerminalSize size_;
  bool reports_resizes_ = false;
  bool reads_tab_ = false;
  std::vector<bool> tab_at_waits_;
  bool reads_wheel_ = false;
  std::vector<bool> wheel_at_waits_;
  std::vector<std::string> languages_;
};
