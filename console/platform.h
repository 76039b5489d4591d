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
  enum class Status { Ran, OutOfMemory, NotStarted };
  Status status = Status::Ran;
  // Where the command left the cursor (row, column), when that is known.
  std::optional<std::pair<int, int>> cursor;
  // The shell's exit status, when it ran and exited normally (127: the
  // command was not found, 126: it could not be executed).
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
  // Local wall-clock time, hundredths truncated.
  virtual LocalTime Now() = 0;
  virtual double MonotonicSeconds() = 0;
  virtual void Bell() = 0;
  // Runs one command line (UTF-8) through the system's shell and waits for it.
  virtual CommandOutcome RunCommand(const std::string& command) = 0;
  // Restores the terminal, leaves the cursor where the model's stands, ends the program.
  // `reason`: why it ends (the error line of a fatal error, "*Break*"; UTF-8),
  // empty after EndProgram. The model shows it; a terminal that shows no
  // model at that moment prints it plainly.
  [[noreturn]] virtual void Exit(int status, const TextScreen& screen, std::string_view reason) = 0;
};
