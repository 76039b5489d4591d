// A program in an emulated terminal: the pty process and the libvterm view
// joined, with waits that poll the pty until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "harness/pty_process.h"
#include "harness/vterm_view.h"

class PtyTerminal {
 public:
  // Long enough for a sanitizer build on a machine whose every core is busy;
  // a wait that passes returns as soon as its condition holds.
  static constexpr std::chrono::milliseconds kTimeout{30000};

  PtyTerminal(const std::string& program, const PtyOptions& options);
  ~PtyTerminal();

  // Keys as the terminal would send them.
  void Send(std::string_view bytes) { process_.Write(bytes); }

  // Reads output into the emulator until `condition` holds or the timeout
  // passes; returns whether it held.
  bool WaitFor(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = kTimeout);
  // Waits until `text` stands at row, column.
  bool WaitForText(int row, int column, std::string_view text,
                   std::chrono::milliseconds timeout = kTimeout);
  // Waits until some row contains `text`.
  bool WaitForTextAnywhere(std::string_view text, std::chrono::milliseconds timeout = kTimeout);
  // Takes in whatever output is there, without waiting.
  void Drain();

  // Resizes the pty (the program gets SIGWINCH) and the emulator.
  void Resize(int rows, int columns);
  void Signal(int signal_number) { process_.Signal(signal_number); }
  // Reads output until the program has ended; nullopt on timeout.
  std::optional<ExitStatus> WaitExit(std::chrono::milliseconds timeout = kTimeout);

  const VTermView& View() const { return view_; }
  VTermView& View() { return view_; }
  TerminalCell Cell(int row, int column) const { return view_.Cell(row, column); }
  std::string Text(int row, int column, int width) const { return view_.Text(row, column, width); }
  std::string RowText(int row) const { return view_.RowText(row); }
  std::string Dump() const { return view_.Dump(); }
  TerminalCursor Cursor() const { return view_.Cursor(); }

  const termios& InitialModes() const { return process_.InitialModes(); }
  termios CurrentModes() const { return process_.CurrentModes(); }

  // Every byte the program wrote, in order.
  const std::string& Output() const { return output_; }
  pid_t Pid() const { return process_.Pid(); }

 private:
  // One read of at most `timeout`; feeds the emulator and sends its replies.
  void Pump(std::chrono::milliseconds timeout);

  PtyProcess process_;
  VTermView view_;
  std::string output_;
};
