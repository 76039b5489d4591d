// The one interface between the console and the outside world: the real
// terminal, or the headless platform of the tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key.h"
#include "console/text_screen.h"

struct LocalTime {
  int year = 2024, month = 2, day = 3;
  int hour = 12, minute = 0, second = 0, hundredths = 25;
};

// What the terminal's cursor shows at this moment.
struct CursorView {
  bool visible = false;
  CursorShape shape;
  bool operator==(const CursorView&) const = default;
};

// The size of the terminal's window, in cells.
struct TerminalSize {
  int rows = 25;
  int columns = 80;
  bool operator==(const TerminalSize&) const = default;
};

struct CommandOutcome {
  // Ran: the program started, whatever it did then. NotFound: no program of
  // that name that can be executed. NotStarted: it could not be started
  // (no process slot, no memory, ...), for the reason given.
  enum class Status { Ran, NotFound, NotStarted };
  Status status = Status::Ran;
  // NotStarted: why, in the system's words (UTF-8).
  std::string reason;
  // Where the command left the cursor (row, column), when that is known.
  std::optional<std::pair<int, int>> cursor;
  // The program's exit status, when it ran and exited normally.
  std::optional<int> exit_status;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows the model; called before every wait.
  virtual void Present(const TextScreen& screen, const CursorView& cursor) = 0;
  // Whether the model needs presenting again although it and the cursor are
  // as last presented: the terminal was resized or continued after a stop,
  // or what it shows of the model moved.
  virtual bool RepaintDue() { return false; }
  // Waits until input arrives or the timeout passes (nullopt: until at least
  // one key has come; 0: only takes what is there) and returns the keys.
  virtual std::vector<Key> Wait(std::optional<double> timeout_seconds) = 0;
  // The terminal's size as last read; nullopt where it is not known.
  virtual std::optional<TerminalSize> Size() { return std::nullopt; }
  // From now on a resize (or a continue after a stop) ends a wait with the
  // key KeyName::Resize, and the platform leaves the repaint to the
  // program, which lays its screen out anew.
  virtual void ReportResizes() {}
  // Whether the program's waits read Tab from now on. Where the keyboard is
  // shared (the browser's page, whose Tab moves the focus on) the platform
  // hands Tab to the program only while they do; a terminal always does.
  virtual void ReadTab(bool /*reads*/) {}
  // Whether the program's waits read the mouse wheel from now on, as
  // WheelUp and WheelDown keys: the terminal then reports the mouse (where
  // the wheel would otherwise come as cursor keys), the page hands its
  // wheel over.
  virtual void ReadWheel(bool /*reads*/) {}
  // The language of the screen's texts from now on, as a BCP 47 tag ("de",
  // "en"), for a platform that tells it on (the page's lang).
  virtual void ScreenLanguage(std::string_view /*tag*/) {}
  // Local wall-clock time, hundredths truncated.
  virtual LocalTime Now() = 0;
  virtual double MonotonicSeconds() = 0;
  virtual void Bell() = 0;
  // Runs one command line (UTF-8): its first word names one of the
  // platform's own programs, the further words are its arguments. Waits
  // until it ends. `typed_ahead`: keys read and not yet taken when the
  // command starts (a paste, keys bunched in one read with the key that
  // started it); they are the command's, which reads them first, as typed
  // into it. When nothing ran they are dropped.
  virtual CommandOutcome RunCommand(const std::string& command, std::vector<Key> typed_ahead) = 0;
  // Restores the terminal, leaves the cursor where the model's stands, ends the program.
  // `reason`: why it ends (the error line of a fatal error, "*Break*"; UTF-8),
  // empty after EndProgram. The model shows it; a terminal that shows no
  // model at that moment prints it plainly.
  [[noreturn]] virtual void Exit(int status, const TextScreen& screen, std::string_view reason) = 0;
};
