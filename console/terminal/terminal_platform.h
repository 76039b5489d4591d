// The real terminal: raw-mode keyboard through the key decoder, the model
// painted by the painter, the wall clock, commands from the program's own
// folder of helpers.
#pragma once

#include <termios.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "console/platform.h"
#include "console/terminal/cursor_restore.h"
#include "console/terminal/painter.h"
#include "console/terminal/screen_modes.h"
#include "console/terminal/terminal_replies.h"
#include "console/terminal/terminal_texts.h"
#include "console/terminal/viewport.h"

class TerminalPlatform : public Platform {
 public:
  // Takes over the terminal on stdin/stdout, showing the program's `texts`
  // where the terminal needs words; nullptr and a one-line reason when they
  // are not a usable terminal. `use`: which of the terminal's screens it paints on.
  static std::unique_ptr<TerminalPlatform> Open(std::string* error, TerminalTexts texts,
                                                ScreenUse use = ScreenUse::Normal);
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  void Present(const TextScreen& screen, const CursorView& cursor) override;
  bool RepaintDue() override;
  std::vector<Key> Wait(std::optional<double> timeout_seconds) override;
  std::optional<TerminalSize> Size() override;
  void ReportResizes() override { reports_resizes_ = true; }
  // Mouse reports on while the program reads the wheel, and again after a
  // command or a stop.
  void ReadWheel(bool reads) override;
  LocalTime Now() override;
  double MonotonicSeconds() override;
  void Bell() override;
  void ScreenLanguage(std::string_view tag) override { painter_.SetLanguage(tag); }
  // The keys typed ahead reach the program through its environment (see
  // typed_ahead_keys.h); its own platform reads them first.
  CommandOutcome RunCommand(const std::string& command, std::vector<Key> typed_ahead) override;
  [[noreturn]] void Exit(int status, const TextScreen& screen, std::string_view reason) override;

  // The folder whose programs the commands run, by their absolute path: the
  // first word of a command names a program there, and only there (no
  // shell, no PATH). Without one, every command's program is not found.
  void SetCommandFolder(std::optional<std::string> folder) { command_folder_ = std::move(folder); }

  // Says on stderr why the terminal could no longer be used (a wait on it
  // failed); the program then ends with status 1. The terminal is restored
  // before. Without a report the reason stands alone on its line.
  void OnFailure(std::function<void(const std::string& reason)> report) {
    report_failure_ = std::move(report);
  }

 private:
  TerminalPlatform(int in_fd, int out_fd, const termios& original, CursorDialect dialect,
                   TerminalCapabilities caps, TerminalTexts texts, ScreenUse use,
                   UnansweredCursor unanswered);

  void EnterRawMode();
  // Asks the terminal for its cursor's style and colour and waits a little
  // for the answers; keys typed meanwhile are held for the first wait.
  void AskForTheCursor();
  // Decodes bytes from the terminal: its answers go to the way out, the
  // rest becomes keys.
  void Decode(std::string_view bytes, std::vector<Key>& keys);
  // How long the input kept undecoded may wait for its next byte.
  std::optional<double> PendingTimeout() const;
  void ReadSize();
  // Takes the signal events; true after a resize or a continue, when the
  // next frame repaints everything.
  bool TakeSignalEvents(bool pipe_readable = false);
  // The Resize key, when a resize is to be reported and one came.
  void TakeResize(std::vector<Key>& keys);
  void Paint();
  // Waits for input until `until` (monotonic seconds; nullopt: no limit) or until a
  // pending fragment expires, and appends what it decodes. Returns after one wake-up.
  void Pump(std::optional<double> until, std::vector<Key>& keys);
  // Whether bytes from the terminal wait to be read (true when unsure).
  bool InputWaiting() const;
  // Paints the frame that Present put off, if any.
  void PaintDueFrame();
  void WriteAll(std::string_view bytes);
  // Restores the terminal, reports `what` with errno's text and ends with status 1.
  [[noreturn]] void Fail(const char* what);

  int in_fd_;
  int out_fd_;
  termios original_;
  ScreenUse screen_use_;
  bool reads_wheel_ = false;
  Painter painter_;
  // Which model rows a terminal with fewer rows than the model shows.
  Viewport viewport_;
  KeyDecoder decoder_;
  // The terminal's answers about its cursor, while they may still come.
  std::optional<TerminalReplies> replies_;
  CursorDialect dialect_;
  bool cursor_colour_;
  UnansweredCursor unanswered_;
  TerminalSize size_;
  bool raw_ = false;
  // Whether a resize ends a wait with the Resize key, and whether one is due.
  bool reports_resizes_ = false;
  bool resize_due_ = false;
  // The model last presented (the console's, which outlives the platform
  // calls); a resize repaints it while a wait goes on.
  const TextScreen* screen_ = nullptr;
  CursorView cursor_;
  // The model's change count and the window of the last frame painted.
  std::optional<std::uint64_t> painted_changes_;
  Window painted_window_;
  // When the last frame was painted (monotonic seconds), and whether a
  // present since then was put off because it came too soon after it.
  std::optional<double> painted_at_;
  bool frame_due_ = false;
  // When a poll last asked the terminal whether input waits.
  double input_checked_at_ = -1;
  // When the bytes that left the decoder's pending fragment arrived.
  double last_input_at_ = 0;
  // Keys that came while a cursor report was awaited, and at the start the
  // keys typed ahead into this program by the one that started it.
  std::vector<Key> held_;
  std::function<void(const std::string&)> report_failure_;
  std::optional<std::string> command_folder_;
};
