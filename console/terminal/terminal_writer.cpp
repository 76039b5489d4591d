/*
 * Builds the escape sequences and text of a frame in a byte buffer while tracking what they do to
 * the terminal's pen and cursor. The setters compare a request with the tracked state and write
 * nothing when it already holds. Unknown state is an empty optional or a row or column of 0, which
 * makes the next request write in full. Put() and Erase() go through MoveTo() and SetPen(), and
 * MoveTo() may write shown cells again through Rewrite() where that is the cheaper way.
 */
#include "console/terminal/terminal_writer.h"

#include <cstdlib>
#include <utility>

#include "console/cp437.h"
#include "console/terminal/cursor_moves.h"
#include "console/utf8.h"

namespace {

constexpr std::string_view kCsi = "\x1b[";

void AppendNumber(std::string& out, int n) {
  out += std::to_string(n);
}

}  // namespace

// For use when others may have written to the terminal. Bytes already gathered stay in the buffer.
void TerminalWriter::Forget() {
  state_ = {};
  cursor_visible_.reset();
  cursor_style_.reset();
  cursor_colour_.reset();
}

std::string TerminalWriter::Take() {
  std::string out = std::move(out_);
  // A moved-from string has unspecified contents, so it is emptied before the next bytes. The
  // tracked state stands as if the bytes taken had been written.
  out_.clear();
  return out;
}

void TerminalWriter::SetPen(std::uint8_t attr) {
  if (state_.pen == attr) return;
  const Cell now{' ', attr};
  std::string params;
  auto add = [&params](int n) {
    if (!params.empty()) params += ';';
    AppendNumber(params, n);
  };
  if (!state_.pen) {
    // From an unknown pen, 0 comes first to clear attributes that may be left over; after
    // ResetPen() they are known to be clear.
    if (!state_.pen_default) add(0);
    AppendForeground(params, now.Foreground(), Colours());
    AppendBackground(params, now.Background(), Colours());
    if (now.Blink()) add(5);
  } else {
    const Cell before{' ', *state_.pen};
    if (before.Foreground() != now.Foreground()) {
      AppendForeground(params, now.Foreground(), Colours());
    }
    if (before.Background() != now.Background()) {
      AppendBackground(params, now.Background(), Colours());
    }
    // Blink has its own off code: from 0x07 to 0x87 only 5 is sent, and back again only 25.
    if (before.Blink() != now.Blink()) add(now.Blink() ? 5 : 25);
  }
  out_ += kCsi;
  out_ += params;
  out_ += 'm';
  state_.pen = attr;
  state_.pen_default = false;
}

void TerminalWriter::ResetPen() {
  out_ += "\x1b[0m";
  state_.pen.reset();
  state_.pen_default = true;
}

void TerminalWriter::MoveTo(int row, int column, const ShownRows& shown) {
  if (row == state_.row && column == state_.column) return;
  out_ += CheapestMove(state_.row, state_.column, row, column,
                       [this, &shown](int r, int f, int l) { return Rewrite(shown, r, f, l); });
  state_.row = row;
  state_.column = column;
}

void TerminalWriter::Put(int row, int column, const Cell& cell, int columns,
                         const ShownRows& shown) {
  // The move comes before the pen change, so Rewrite() compares the cells on the way with the old
  // colours.
  MoveTo(row, column, shown);
  SetPen(cell.attr);
  AppendUtf8(out_, Cp437ToUnicode(cell.ch));
  // Auto-wrap is off: a write into the last column leaves the cursor there,
  // but terminals differ in the details, so its column counts as unknown.
  state_.column = column < columns ? column + 1 : 0;
}

void TerminalWriter::Erase(int row, int column, std::uint8_t attr, std::string_view erase,
                           const ShownRows& shown) {
  MoveTo(row, column, shown);
  SetPen(attr);
  // The tracked place stays at (row, column), so the sequence must not move the cursor.
  out_ += erase;
}

std::optional<std::string> TerminalWriter::Rewrite(const ShownRows& shown, int row, int first,
                                                   int last) const {
  if (!state_.pen) return std::nullopt;
  const ShownRow& cells = shown.Row(row);
  std::string bytes;
  for (int column = first; column <= last; ++column) {
    // One unfit cell rules out the whole stretch: MoveTo() tracks no pen change, so the rewritten
    // text must do without one.
    if (!cells.Known(column) || cells.At(column).attr != *state_.pen) return std::nullopt;
    AppendUtf8(bytes, Cp437ToUnicode(cells.At(column).ch));
  }
  return bytes;
}

void TerminalWriter::Csi(int n, char final) {
  out_ += kCsi;
  // A count of 1 is left out because the scroll, insert and delete commands used here default to
  // it: three rows deleted are ESC [ 3 M, one is ESC [ M.
  if (n != 1) AppendNumber(out_, n);
  out_ += final;
}

void TerminalWriter::ScrollRows(int top, int bottom, int shift, int terminal_rows,
                                const ShownRows& shown) {
  const int count = std::abs(shift);
  const bool up = shift > 0;
  if (caps_.scroll_region) {
    const bool whole = top == 1 && bottom == terminal_rows;
    if (!whole) {
      out_ += kCsi;
      AppendNumber(out_, top);
      out_ += ';';
      AppendNumber(out_, bottom);
      out_ += 'r';
      state_.row = 1;  // setting the region homes the cursor
      state_.column = 1;
    }
    if (caps_.scroll_rows) {
      Csi(count, up ? 'S' : 'T');
    } else {
      // Index at the bottom margin, reverse index at the top one.
      MoveTo(up ? bottom : top, 1, shown);
      for (int i = 0; i < count; ++i) out_ += up ? "\n" : "\x1bM";
    }
    if (!whole) {
      out_ += "\x1b[r";  // the whole screen again: no region outlives the move
      state_.row = 1;
      state_.column = 1;
    }
    return;
  }
  // Without a region: delete rows at one end of the block and insert as
  // many at the other, so the rows under the block stay where they are.
  if (up) {
    // With rows 3..10 of 25 moving up by 2, deleting at row 3 pulls old row 11 up to row 9;
    // inserting 2 rows at 10 - 2 + 1 = 9 puts it back. At the terminal's last row the deletion
    // alone brings in the blank rows.
    MoveTo(top, 1, shown);
    Csi(count, 'M');
    if (bottom < terminal_rows) {
      MoveTo(bottom - count + 1, 1, shown);
      Csi(count, 'L');
    }
  } else {
    if (bottom < terminal_rows) {
      // Deleting comes first here too: inserting first would push the terminal's last rows off the
      // screen.
      MoveTo(bottom - count + 1, 1, shown);
      Csi(count, 'M');
    }
    MoveTo(top, 1, shown);
    Csi(count, 'L');
  }
  state_.column = 0;  // terminals differ in where these leave the cursor's column
}

void TerminalWriter::HideCursor() {
  // An empty optional equals neither false nor true, so an unknown visibility still sends the
  // sequence.
  if (cursor_visible_ == false) return;
  out_ += "\x1b[?25l";
  cursor_visible_ = false;
}

void TerminalWriter::ShowCursor() {
  if (cursor_visible_ == true) return;
  out_ += "\x1b[?25h";
  cursor_visible_ = true;
}

void TerminalWriter::SetCursorStyle(int style, CursorDialect dialect) {
  if (cursor_style_ == style) return;
  out_ += kCsi;
  // Style 4 becomes ESC [ ? 4 c for the Linux console and ESC [ 4 SP q for DECSCUSR.
  if (dialect == CursorDialect::LinuxConsole) out_ += '?';
  AppendNumber(out_, style);
  out_ += dialect == CursorDialect::Decscusr ? " q" : "c";
  cursor_style_ = style;
}

void TerminalWriter::SetCursorColour(int colour) {
  if (cursor_colour_ == colour) return;
  out_ += CursorColourSequence(colour);
  cursor_colour_ = colour;
}
