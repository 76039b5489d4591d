// The bytes of a frame as they are written, and the state they leave the
// terminal in: the pen's colours, the cursor's place, look and visibility.
// Each change costs only the bytes it needs from that state; rows move with
// the terminal's own scrolling commands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal/pen_colours.h"
#include "console/terminal/shown_rows.h"
#include "console/terminal/terminal_caps.h"

// How the terminal takes a cursor shape: DECSCUSR, or the Linux console's CSI ? n c.
enum class CursorDialect { Decscusr, LinuxConsole };

class TerminalWriter {
 public:
  explicit TerminalWriter(TerminalCapabilities caps) : caps_(caps) {}

  // The pen and the cursor's place: kept while a frame tries two ways.
  struct State {
    std::optional<std::uint8_t> pen;
    bool pen_default = false;
    int row = 0;
    int column = 0;
  };
  State Kept() const { return state_; }
  void GoBackTo(const State& state) { state_ = state; }
  // Nothing known of the terminal's pen and cursor.
  void Forget();

  std::string& Bytes() { return out_; }
  std::size_t Size() const { return out_.size(); }
  std::string Take();
  void Append(std::string_view bytes) { out_ += bytes; }

  // The colour attribute in effect; nullopt when unknown or the terminal's default.
  std::optional<std::uint8_t> Pen() const { return state_.pen; }
  bool PenDefault() const { return state_.pen_default; }
  void SetPen(std::uint8_t attr);
  // SGR 0: the terminal's default colours.
  void ResetPen();

  // Moves the cursor the cheapest way, which may write cells of `shown` again.
  void MoveTo(int row, int column, const ShownRows& shown);
  // Writes `cell` at (row, column) of a row `columns` wide.
  void Put(int row, int column, const Cell& cell, int columns, const ShownRows& shown);
  // Writes `erase`, an erase sequence, at (row, column) in colours `attr`.
  void Erase(int row, int column, std::uint8_t attr, std::string_view erase,
             const ShownRows& shown);
  // Rows top..bottom of a terminal of `terminal_rows` move by `shift` rows,
  // up for a positive shift; the rows that come in are erased in the pen.
  // `shown`: the rows before the move.
  void ScrollRows(int top, int bottom, int shift, int terminal_rows, const ShownRows& shown);

  void HideCursor();
  void ShowCursor();
  // The cursor hidden by bytes written elsewhere.
  void CursorHidden() { cursor_visible_ = false; }
  void SetCursorStyle(int style, CursorDialect dialect);
  // The cursor in PC colour `colour` (OSC 12).
  void SetCursorColour(int colour);

 private:
  ColourMode Colours() const { return caps_.colours; }
  // The bytes that write columns first..last of `row` again as shown, in the
  // pen's colours; nullopt when a cell there is unknown or in other colours.
  std::optional<std::string> Rewrite(const ShownRows& shown, int row, int first, int last) const;
  void Csi(int n, char final);

  TerminalCapabilities caps_;
  std::string out_;
  // The cursor's row and column: 0 when unknown (the column after a write
  // into the last column).
  State state_;
  std::optional<bool> cursor_visible_;
  std::optional<int> cursor_style_;
  // The PC colour the terminal's cursor was given (OSC 12); nullopt: its own.
  std::optional<int> cursor_colour_;
};
