#include "console/terminal/painter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/cp437.h"

namespace {

constexpr std::string_view kCsi = "\x1b[";

// PC colour order (blue first) to ANSI order (red first): bits 0 and 2 swap.
constexpr std::array<int, 8> kAnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7};

int ForegroundSgr(int pc) {
  return (pc >= 8 ? 90 : 30) + kAnsiIndex[static_cast<std::size_t>(pc & 7)];
}
int BackgroundSgr(int pc) {
  return 40 + kAnsiIndex[static_cast<std::size_t>(pc & 7)];
}

void AppendNumber(std::string& out, int n) {
  out += std::to_string(n);
}

// Columns a UTF-8 text takes: one per character.
int Width(std::string_view utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// `text` wrapped at blanks to `columns`, appended to `lines`.
void AppendWrapped(std::vector<std::string>& lines, const std::string& text, int columns) {
  lines.emplace_back();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    std::string& line = lines.back();
    if (!line.empty() && Width(line) + 1 + Width(word) > columns) {
      lines.push_back(word);
    } else {
      if (!line.empty()) line += ' ';
      line += word;
    }
    start = end + 1;
  }
}

// The notice's words, wrapped to the terminal's width: what is missing, and
// what to do (only the width matters: any number of rows shows a window).
std::vector<std::string> NoticeLines(int rows_needed, TerminalSize size) {
  std::vector<std::string> lines;
  AppendWrapped(lines,
                "Terminalfenster zu klein: " + std::to_string(TextScreen::kColumns) + " x " +
                    std::to_string(rows_needed) + " nötig, " + std::to_string(size.columns) +
                    " x " + std::to_string(size.rows) + " vorhanden",
                size.columns);
  AppendWrapped(lines, "Bitte das Fenster auf mindestens 80 Spalten verbreitern.", size.columns);
  return lines;
}

// Every cell a blank on black: what the screen is after a clear in its
// default colours. The foreground of a blank does not show.
bool BlankOnBlack(const TextScreen& screen) {
  for (int row = 1; row <= screen.Rows(); ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (cell.ch != ' ' || cell.Background() != 0 || cell.Blink()) return false;
    }
  }
  return true;
}

}  // namespace

void Painter::Invalidate() {
  shown_.clear();
  shown_rows_ = 0;
  pen_.reset();
  row_ = 0;
  column_ = 0;
  cursor_visible_.reset();
  cursor_style_.reset();
  notice_.reset();
}

std::string Painter::Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size) {
  return Frame(screen, cursor, size,
               RestingWindow(screen.Rows(), size.rows, WaitingRow(screen, cursor)));
}

std::string Painter::Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size,
                           Window window) {
  out_.clear();
  if (size.columns < TextScreen::kColumns) {
    const Notice notice{screen.Rows(), size};
    if (notice_ != notice) PaintNotice(notice);
    return std::move(out_);
  }
  if (notice_) Invalidate();
  window.rows = std::clamp(window.rows, 1, std::min(screen.Rows(), size.rows));
  window.top = std::clamp(window.top, 1, screen.Rows() - window.rows + 1);
  // A cursor on a row out of view stays hidden.
  const int cursor_row = screen.RawRow() - window.top + 1;
  const bool cursor_shown = cursor.visible && cursor_row >= 1 && cursor_row <= window.rows;

  // Hide first, so a cursor going away does not travel across the cells.
  if (!cursor_shown && cursor_visible_ != false) {
    out_ += "\x1b[?25l";
    cursor_visible_ = false;
  }
  PaintCells(screen, window, cursor_shown);
  if (cursor_shown) PlaceCursor(screen, cursor, window.top);

  if (out_.size() > kSynchronizeFrom) {
    out_.insert(0, "\x1b[?2026h");
    out_ += "\x1b[?2026l";
  }
  return std::move(out_);
}

void Painter::PaintNotice(const Notice& notice) {
  Invalidate();
  out_ += "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
  // Cut to the terminal: a new line on its last row would scroll the first
  // line away, and auto-wrap is off, so a long word ends at the right edge.
  const std::vector<std::string> lines = NoticeLines(notice.rows_needed, notice.size);
  const std::size_t shown = std::min(lines.size(), static_cast<std::size_t>(notice.size.rows));
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) out_ += "\r\n";
    out_ += lines[i];
  }
  // Many terminals ignore this request; the next size report is what counts.
  if (resize_asked_for_rows_ != notice.rows_needed) {
    resize_asked_for_rows_ = notice.rows_needed;
    out_ += kCsi;
    out_ += "8;";
    AppendNumber(out_, std::max(notice.rows_needed, notice.size.rows));
    out_ += ';';
    AppendNumber(out_, std::max(TextScreen::kColumns, notice.size.columns));
    out_ += 't';
  }
  notice_ = notice;
  cursor_visible_ = false;
}

std::string Painter::Leave(const TextScreen& screen, int top) {
  std::string out;
  if (notice_) {
    out = "\x1b[0m\x1b[H\x1b[2J";
  } else {
    if (BlankOnBlack(screen)) out = "\x1b[0m\x1b[2J";
    // In the line-full state the cursor stands in the last column.
    out += kCsi;
    out += std::to_string(std::max(1, screen.RawRow() - top + 1)) + ";" +
           std::to_string(std::min(screen.RawColumn(), TextScreen::kColumns)) + "H";
  }
  Invalidate();
  return out;
}

void Painter::PaintCells(const TextScreen& screen, const Window& window, bool cursor_shown) {
  const int rows = window.rows;
  const bool full = shown_rows_ != rows;
  if (full) {
    // Blank the whole terminal in its default colours: the model covers only the top-left.
    out_ += "\x1b[0m\x1b[2J";
    pen_.reset();
    shown_.assign(static_cast<std::size_t>(rows * TextScreen::kColumns), Cell{});
    shown_rows_ = rows;
  }
  // The marker covers the right end of the last row in view, but gives way
  // to the cursor standing there.
  const std::vector<Cell> marker = WindowMarker(window, screen.Rows());
  const int marker_from = TextScreen::kColumns - static_cast<int>(marker.size()) + 1;
  const int cursor_column = std::min(screen.RawColumn(), TextScreen::kColumns);
  const bool cursor_on_last_row = cursor_shown && screen.RawRow() == window.top + rows - 1;
  std::size_t index = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column, ++index) {
      const bool marked =
          row == rows && column >= marker_from && !(cursor_on_last_row && column == cursor_column);
      const Cell& cell = marked ? marker[static_cast<std::size_t>(column - marker_from)]
                                : screen.At(window.top + row - 1, column);
      if (!full && shown_[index] == cell) continue;
      MoveTo(row, column);
      SetPen(cell.attr);
      AppendUtf8(out_, Cp437ToUnicode(cell.ch));
      shown_[index] = cell;
      // Auto-wrap is off: a write into the last column leaves the cursor there,
      // but terminals differ in the details, so its column counts as unknown.
      column_ = column < TextScreen::kColumns ? column + 1 : 0;
    }
  }
}

void Painter::PlaceCursor(const TextScreen& screen, const CursorView& cursor, int top) {
  int style;
  if (dialect_ == CursorDialect::Decscusr) {
    style = cursor.shape.first_line >= 6 ? 4 : 2;  // steady underline or steady block
  } else {
    style = cursor.shape.first_line >= 6 ? 2 : cursor.shape.first_line >= 3 ? 4 : 6;
  }
  if (cursor_style_ != style) {
    out_ += kCsi;
    if (dialect_ == CursorDialect::LinuxConsole) out_ += '?';
    AppendNumber(out_, style);
    out_ += dialect_ == CursorDialect::Decscusr ? " q" : "c";
    cursor_style_ = style;
  }
  // In the line-full state the visible cursor stands in the last column.
  MoveTo(screen.RawRow() - top + 1, std::min(screen.RawColumn(), TextScreen::kColumns));
  if (cursor_visible_ != true) {
    out_ += "\x1b[?25h";
    cursor_visible_ = true;
  }
}

void Painter::MoveTo(int row, int column) {
  if (row == row_ && column == column_) return;
  if (row == row_) {
    if (column == 1) {
      out_ += '\r';
    } else {
      out_ += kCsi;
      AppendNumber(out_, column);
      out_ += 'G';
    }
  } else if (row_ != 0 && row == row_ + 1 && column == 1) {
    out_ += "\r\n";  // never on the terminal's last row, so it never scrolls
  } else {
    out_ += kCsi;
    if (row != 1 || column != 1) AppendNumber(out_, row);
    if (column != 1) {
      out_ += ';';
      AppendNumber(out_, column);
    }
    out_ += 'H';
  }
  row_ = row;
  column_ = column;
}

void Painter::SetPen(std::uint8_t attr) {
  if (pen_ == attr) return;
  const Cell now{' ', attr};
  std::string params;
  auto add = [&params](int n) {
    if (!params.empty()) params += ';';
    AppendNumber(params, n);
  };
  if (!pen_) {
    add(0);
    add(ForegroundSgr(now.Foreground()));
    add(BackgroundSgr(now.Background()));
    if (now.Blink()) add(5);
  } else {
    const Cell before{' ', *pen_};
    if (before.Foreground() != now.Foreground()) add(ForegroundSgr(now.Foreground()));
    if (before.Background() != now.Background()) add(BackgroundSgr(now.Background()));
    if (before.Blink() != now.Blink()) add(now.Blink() ? 5 : 25);
  }
  out_ += kCsi;
  out_ += params;
  out_ += 'm';
  pen_ = attr;
}
