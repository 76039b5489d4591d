/*
 * Carries bytes between the program's pty and the emulator. Each chunk that Pump reads goes both
 * to output_, the full record, and to view_, the screen; the emulator's answers go back to the
 * program through the callback. The waits repeat Pump until a condition on that state holds, the
 * output closes or the deadline passes, so the screen advances only while one of these methods
 * runs.
 */
#include "harness/pty_terminal.h"

#include <algorithm>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as waiting without end: a deadline 30 ms
// ago gives 0, not -30.
std::chrono::milliseconds Remaining(Clock::time_point deadline) {
  return std::max(std::chrono::milliseconds(0),
                  std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

}  // namespace

// process_ is declared before view_, so it exists before the callback can be used and is destroyed
// after the view.
PtyTerminal::PtyTerminal(const std::string& program, const PtyOptions& options)
    : process_(program, options),
      view_(options.rows, options.columns,
            [this](std::string_view reply) { process_.Write(reply); }) {}

PtyTerminal::~PtyTerminal() = default;

void PtyTerminal::Pump(std::chrono::milliseconds timeout) {
  std::string chunk;
  process_.Read(chunk, timeout);
  if (chunk.empty()) return;
  output_ += chunk;
  view_.Feed(chunk);
}

void PtyTerminal::Drain() {
  size_t before;
  do {
    before = output_.size();
    Pump(std::chrono::milliseconds(0));
  } while (output_.size() != before);
}

bool PtyTerminal::WaitFor(const std::function<bool()>& condition,
                          std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  // Output already waiting is taken in first, so even a zero timeout tests the current screen.
  Drain();
  while (!condition()) {
    // Once the program is gone nothing on the screen can change any more.
    if (process_.OutputClosed() || Remaining(deadline).count() == 0) return false;
    Pump(Remaining(deadline));
  }
  return true;
}

bool PtyTerminal::WaitForText(int row, int column, std::string_view text,
                              std::chrono::milliseconds timeout) {
  // Column count of a UTF-8 text: one per character.
  int width = 0;
  // Continuation bytes are left out: "für" has four bytes but counts three columns.
  for (char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return WaitFor([&] { return view_.Text(row, column, width) == text; }, timeout);
}

bool PtyTerminal::WaitForTextAnywhere(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitFor(
      [&] {
        for (int row = 1; row <= view_.Rows(); ++row) {
          if (view_.RowText(row).find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeout);
}

void PtyTerminal::Resize(int rows, int columns) {
  // Output meant for the old size is fed before the emulator changes. The emulator changes before
  // the program is told, so the redraw meets the new size.
  Drain();
  view_.Resize(rows, columns);
  process_.Resize(rows, columns);
}

std::optional<ExitStatus> PtyTerminal::WaitExit(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  // Keep reading, so the program never blocks on a full pty, until the slave
  // side closes; the child has then ended or is about to.
  while (!process_.OutputClosed() && Remaining(deadline).count() > 0) Pump(Remaining(deadline));
  // Closing the output and ending are separate events, so the status is polled every 5 ms. It is
  // checked before the clock, which gives at least one try after the deadline.
  while (true) {
    if (std::optional<ExitStatus> status = process_.TryReap()) {
      Drain();
      return status;
    }
    if (Remaining(deadline).count() == 0) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
