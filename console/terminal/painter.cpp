#include "console/terminal/painter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/cp437.h"
#include "console/terminal/pen_colours.h"
#include "console/terminal/row_move.h"
#include "console/utf8.h"

namespace {

constexpr std::string_view kCsi = "\x1b[";
// ECH or EL without a count.
constexpr int kShortestErase = 3;

void AppendNumber(std::string& out, int n) {
  out += std::to_string(n);
}

// Columns a UTF-8 text takes: one per character.
int Width(std::string_view utf8) {
  return static_cast<int>(Utf8Length(utf8));
}

// The first `columns` characters of UTF-8 `text`: a word longer than the
// terminal is cut, as auto-wrap is off and it would overprint the last column.
std::string CutToWidth(const std::string& text, int columns) {
  std::size_t at = 0;
  for (int seen = 0; at < text.size() && seen < columns; ++seen) {
    at += DecodeUtf8(text, at).length;
  }
  return text.substr(0, at);
}

// The text of the row the model's cursor stands on, without its trailing blanks.
std::string WaitingLine(const TextScreen& screen) {
  std::string row;
  for (int column = 1; column <= screen.Columns(); ++column) {
    const Cell& cell = screen.At(screen.RawRow(), column);
    row += static_cast<char>(cell.ch == 0 ? ' ' : cell.ch);
  }
  row.erase(row.find_last_not_of(' ') + 1);
  return Cp437ToUtf8(row);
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

// The notice's paragraphs, each wrapped to the terminal's width.
std::vector<std::string> NoticeLines(const TerminalTexts& texts, int rows_needed, TerminalSize size,
                                     std::string_view language) {
  std::vector<std::string> lines;
  if (!texts.too_small) return lines;
  for (const std::string& paragraph :
       texts.too_small({rows_needed, TextScreen::kColumns}, size, language)) {
    AppendWrapped(lines, paragraph, size.columns);
  }
  return lines;
}

// Every cell a blank on black: what the screen is after a clear in its
// default colours. The foreground of a blank does not show.
bool BlankOnBlack(const TextScreen& screen) {
  for (int row = 1; row <= screen.Rows(); ++row) {
    for (int column = 1; column <= screen.Columns(); ++column) {
      const Cell& cell = screen.At(row, column);
      if (cell.ch != ' ' || cell.Background() != 0 || cell.Blink()) return false;
    }
  }
  return true;
}

bool IsBlank(const Cell& cell) {
  return cell.ch == ' ' || cell.ch == 0;  // code 0 is drawn as a blank too
}

// The colours of most blank cells in view, which a whole-screen erase can fill in.
std::optional<std::uint8_t> CommonBlankAttr(const TextScreen& screen, const Window& window,
                                            int columns) {
  std::array<int, 256> count{};
  for (int row = window.top; row < window.top + window.rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (IsBlank(cell)) ++count[cell.attr];
    }
  }
  const auto most = std::max_element(count.begin(), count.end());
  if (*most == 0) return std::nullopt;
  return static_cast<std::uint8_t>(most - count.begin());
}

// The colours of most blank cells in rows first..last of `wanted`, without
// blinking (an erase never blinks); nullopt when there is no such blank.
std::optional<std::uint8_t> CommonSteadyBlank(const std::vector<Cell>& wanted, int first, int last,
                                              int columns) {
  std::array<int, 128> count{};
  const auto from = static_cast<std::size_t>((first - 1) * columns);
  const auto to = static_cast<std::size_t>(last * columns);
  for (std::size_t i = from; i < to; ++i) {
    if (IsBlank(wanted[i]) && !wanted[i].Blink()) ++count[wanted[i].attr];
  }
  const auto most = std::max_element(count.begin(), count.end());
  if (*most == 0) return std::nullopt;
  return static_cast<std::uint8_t>(most - count.begin());
}

}  // namespace

std::string MoveToModelCursor(const TextScreen& screen, int top) {
  const int row = std::max(1, screen.RawRow() - top + 1);
  const int column = std::min(screen.RawColumn(), screen.Columns());
  return std::string(kCsi) + std::to_string(row) + ";" + std::to_string(column) + "H";
}

void Painter::Invalidate() {
  shown_.Clear();
  writer_.Forget();
  layout_.reset();
  notice_.reset();
}

std::string Painter::Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size) {
  return Frame(screen, cursor, size,
               RestingWindow(screen.Rows(), size.rows, WaitingRow(screen, cursor, size.rows)));
}

std::string Painter::Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size,
                           Window window, std::optional<std::uint64_t> unchanged_since) {
  if (size.columns < TextScreen::kColumns) {
    const Notice notice{screen.Rows(), size, cursor.visible ? WaitingLine(screen) : std::string()};
    if (notice_ != notice) PaintNotice(notice);
    return writer_.Take();
  }
  if (notice_) Invalidate();
  window.rows = std::clamp(window.rows, 1, std::min(screen.Rows(), size.rows));
  window.top = std::clamp(window.top, 1, screen.Rows() - window.rows + 1);
  // A cursor on a row out of view stays hidden.
  const int cursor_row = screen.RawRow() - window.top + 1;
  const bool cursor_shown = cursor.visible && cursor_row >= 1 && cursor_row <= window.rows;

  // Hide first, so a cursor going away does not travel across the cells.
  if (!cursor_shown) writer_.HideCursor();
  PaintCells(screen, window, cursor_shown, size, unchanged_since);
  if (cursor_shown) PlaceCursor(screen, cursor, window.top);

  std::string out = writer_.Take();
  if (out.size() > kSynchronizeFrom) {
    out.insert(0, "\x1b[?2026h");
    out += "\x1b[?2026l";
  }
  return out;
}

void Painter::PaintNotice(const Notice& notice) {
  Invalidate();
  std::string& out = writer_.Bytes();
  out += "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
  // Cut to the terminal: a new line on its last row would scroll the first
  // line away, and auto-wrap is off, so a long word ends at the right edge.
  std::vector<std::string> lines = NoticeLines(texts_, notice.rows_needed, notice.size, language_);
  const auto rows = static_cast<std::size_t>(notice.size.rows);
  // The waiting line goes below the notice; in a terminal too short for
  // both it takes the notice's last row, as it asks for something.
  if (!notice.waiting_line.empty()) {
    if (lines.size() >= rows) lines.resize(rows - 1);
    lines.push_back(notice.waiting_line);
  }
  const std::size_t shown = std::min(lines.size(), rows);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) out += "\r\n";
    out += CutToWidth(lines[i], notice.size.columns);
  }
  // Many terminals ignore this request; the next size report is what counts.
  if (resize_asked_for_rows_ != notice.rows_needed) {
    resize_asked_for_rows_ = notice.rows_needed;
    out += kCsi;
    out += "8;";
    AppendNumber(out, std::max(notice.rows_needed, notice.size.rows));
    out += ';';
    AppendNumber(out, std::max(TextScreen::kColumns, notice.size.columns));
    out += 't';
  }
  notice_ = notice;
  notice_rows_ = static_cast<int>(shown);
  writer_.CursorHidden();
}

std::string Painter::Leave(const TextScreen& screen, int top) {
  std::string out;
  if (notice_) {
    out = "\x1b[0m\x1b[H\x1b[2J";
  } else {
    if (BlankOnBlack(screen)) out = "\x1b[0m\x1b[2J";
    out += MoveToModelCursor(screen, top);
  }
  Invalidate();
  return out;
}

std::string Painter::BelowNotice() const {
  if (!notice_ || notice_rows_ >= notice_->size.rows) return {};
  std::string out(kCsi);
  AppendNumber(out, notice_rows_ + 1);
  out += ";1H";
  return out;
}

std::string Painter::MarkerErase(const TextScreen& screen, const Window& window) const {
  const std::vector<Cell> marker = WindowMarker(window, screen.Rows(), texts_.marker_attr);
  std::string out;
  const int row = std::min(window.rows, screen.Rows() - window.top + 1);
  for (int i = 0; i < static_cast<int>(marker.size()); ++i) {
    const int column = shown_.Columns() - static_cast<int>(marker.size()) + 1 + i;
    const Cell& cell = screen.At(window.top + row - 1, column);
    out += kCsi;
    AppendNumber(out, row);
    out += ';';
    AppendNumber(out, column);
    out += "H";
    std::string params = "0";
    AppendForeground(params, cell.Foreground(), Colours());
    AppendBackground(params, cell.Background(), Colours());
    if (cell.Blink()) params += ";5";
    out += kCsi;
    out += params;
    out += 'm';
    AppendUtf8(out, IsBlank(cell) ? U' ' : Cp437ToUnicode(cell.ch));
  }
  return out;
}

void Painter::PaintCells(const TextScreen& screen, const Window& window, bool cursor_shown,
                         TerminalSize size, std::optional<std::uint64_t> unchanged_since) {
  const int rows = window.rows;
  // A screen wider than the terminal (for the moment until a program that
  // follows the window's size has laid itself out anew) is cut at its edge.
  const int columns = std::min(screen.Columns(), size.columns);
  if (shown_.Rows() != rows || shown_.Columns() != columns) {
    // Where the window covers the whole terminal and the terminal erases in
    // the current background, one erase paints the commonest blank. Otherwise
    // the whole terminal is blanked in its default colours: the model covers
    // only the top-left.
    const std::optional<std::uint8_t> fill =
        caps_.erases_in_background && size.rows == rows && size.columns == columns
            ? CommonBlankAttr(screen, window, columns)
            : std::nullopt;
    if (fill) {
      writer_.SetPen(*fill);
      writer_.Append("\x1b[2J");
      shown_.Reset(rows, columns, Cell{' ', *fill});
    } else {
      writer_.ResetPen();
      writer_.Append("\x1b[2J");
      shown_.Reset(rows, columns, std::nullopt);
    }
    layout_.reset();
  }
  // The marker covers the right end of the last row in view, but gives way
  // to the cursor standing there.
  const int cursor_column = std::min(screen.RawColumn(), columns);
  const bool cursor_on_last_row = cursor_shown && screen.RawRow() == window.top + rows - 1;
  const Layout layout{window, screen.Rows(), cursor_on_last_row ? cursor_column : 0};
  // Rows the model did not change show what they showed after the last frame.
  const bool only_changed_rows = unchanged_since && layout_ == layout;
  layout_ = layout;
  wanted_.resize(static_cast<std::size_t>(rows * columns));

  std::vector<int> differing;
  for (int row = 1; row <= rows; ++row) {
    if (only_changed_rows && !screen.RowChangedSince(window.top + row - 1, *unchanged_since)) {
      continue;
    }
    FillWanted(screen, window, row);
    if (!shown_.Row(row).ShowsFirst(WantedRow(row), columns)) differing.push_back(row);
  }
  if (differing.empty()) return;
  // Rows that moved are moved, when the terminal can; the rest is written.
  if (differing.size() >= 2 && (caps_.scroll_region || caps_.insert_delete_rows)) {
    for (int row = 1; row <= rows; ++row) FillWanted(screen, window, row);
    const auto marker_cells =
        static_cast<int>(WindowMarker(window, screen.Rows(), texts_.marker_attr).size());
    if (PaintByMovingRows(differing, size, marker_cells)) return;
  }
  for (const int row : differing) PaintRow(row, WantedRow(row), size);
}

void Painter::FillWanted(const TextScreen& screen, const Window& window, int row) {
  const int columns = shown_.Columns();
  Cell* wanted = &wanted_[static_cast<std::size_t>((row - 1) * columns)];
  std::copy_n(&screen.At(window.top + row - 1, 1), columns, wanted);
  if (row != window.rows) return;
  const std::vector<Cell> marker = WindowMarker(window, screen.Rows(), texts_.marker_attr);
  const int marker_from = columns - static_cast<int>(marker.size()) + 1;
  for (int column = marker_from; column <= columns; ++column) {
    if (layout_ && column == layout_->marker_gap) continue;
    wanted[column - 1] = marker[static_cast<std::size_t>(column - marker_from)];
  }
}

void Painter::GoBackTo(Kept kept) {
  shown_ = std::move(kept.shown);
  writer_.GoBackTo(kept.writer);
}

bool Painter::PaintByMovingRows(const std::vector<int>& differing, TerminalSize size,
                                int marker_cells) {
  const int rows = shown_.Rows();
  // Rows are matched without the marker's cells: the row that carried the
  // marker moves with it, and only those cells are written again.
  const int compared = shown_.Columns() - marker_cells;
  std::vector<std::uint64_t> wanted(static_cast<std::size_t>(rows));
  std::vector<std::optional<std::uint64_t>> shown(static_cast<std::size_t>(rows));
  std::vector<bool> differs(static_cast<std::size_t>(rows), false);
  for (int row = 1; row <= rows; ++row) {
    wanted[static_cast<std::size_t>(row - 1)] = CellsDigest(WantedRow(row), compared);
    shown[static_cast<std::size_t>(row - 1)] = shown_.Row(row).Digest(compared);
  }
  for (const int row : differing) differs[static_cast<std::size_t>(row - 1)] = true;
  const std::optional<RowMove> move =
      FindRowMove(wanted, shown, differs, [this, compared](int wanted_row, int shown_row) {
        return shown_.Row(shown_row).ShowsFirst(WantedRow(wanted_row), compared);
      });
  if (!move) return false;

  // Both ways, and the shorter one stays: moving first, and writing only
  // where that could be shorter. Writing takes a byte at least for each row
  // and for each cursor move to the next row.
  std::string& out = writer_.Bytes();
  const std::size_t start = out.size();
  Kept before = Keep();
  MoveRows(move->top, move->bottom, move->shift, size);
  for (int row = 1; row <= rows; ++row) {
    const bool moved = row >= move->top && row <= move->bottom;
    if (moved || differs[static_cast<std::size_t>(row - 1)]) PaintRow(row, WantedRow(row), size);
  }
  const std::size_t moving = out.size() - start;
  if (moving < 2 * differing.size() - 1) return true;

  Kept after_moving = Keep();
  const std::string moved = out.substr(start);
  out.resize(start);
  GoBackTo(std::move(before));
  if (moving >= LeastWritten(differing)) {
    for (const int row : differing) PaintRow(row, WantedRow(row), size);
    if (out.size() - start <= moving) return true;
    out.resize(start);
  }
  out += moved;
  GoBackTo(std::move(after_moving));
  return true;
}

std::size_t Painter::LeastWritten(const std::vector<int>& differing) const {
  // Each cell to change takes a byte at least, an erase three; and the
  // cursor goes to each row after the first.
  std::size_t least = differing.size() - 1;
  for (const int row : differing) {
    least += static_cast<std::size_t>(
        shown_.Row(row).Differences(WantedRow(row), shown_.Columns(), kShortestErase));
  }
  return least;
}

void Painter::MoveRows(int top, int bottom, int shift, TerminalSize size) {
  const int columns = shown_.Columns();
  const int count = std::abs(shift);
  const int incoming_first = shift > 0 ? bottom - count + 1 : top;
  // Rows that come in are blank in the pen's background where the terminal
  // erases in it, else in its default colours. On a terminal wider than the
  // model the default it must be, or the cells beyond the model take colour.
  std::optional<std::uint8_t> fill;
  if (size.columns > columns) {
    if (!writer_.PenDefault()) writer_.ResetPen();
  } else if (caps_.erases_in_background) {
    fill = CommonSteadyBlank(wanted_, incoming_first, incoming_first + count - 1, columns);
    const std::optional<std::uint8_t> pen = writer_.Pen();
    if (!fill && pen && (*pen & 0x80) == 0) fill = pen;
    if (fill) writer_.SetPen(*fill);
  }
  writer_.ScrollRows(top, bottom, shift, size.rows, shown_);
  // The copy of what the terminal shows moves the same way.
  shown_.Move(top, bottom, shift,
              fill ? std::optional<Cell>(Cell{' ', *fill}) : std::optional<Cell>());
}

void Painter::PaintRow(int row, const Cell* wanted, TerminalSize size) {
  const int columns = shown_.Columns();
  if (shown_.Row(row).ShowsFirst(wanted, columns)) return;
  for (int column = shown_.Row(row).NextDifference(wanted, 1, columns); column <= columns;
       column = shown_.Row(row).NextDifference(wanted, column, columns)) {
    const Cell& cell = wanted[column - 1];
    if (const int after = EraseBlankRun(row, wanted, column, size)) {
      column = after;
      continue;
    }
    writer_.Put(row, column, cell, columns, shown_);
    shown_.Edit(row).Set(column, cell);
    ++column;
  }
}

int Painter::EraseBlankRun(int row, const Cell* wanted, int column, TerminalSize size) {
  const int columns = shown_.Columns();
  const ShownRow& shown = shown_.Row(row);
  auto at = [wanted](int c) -> const Cell& { return wanted[c - 1]; };
  const Cell& cell = at(column);
  if (!caps_.erases_in_background || !IsBlank(cell)) return 0;
  int last = column;
  while (last < columns && IsBlank(at(last + 1)) && at(last + 1).attr == cell.attr) {
    ++last;
  }
  int changed = 0;
  for (int c = column; c <= last; ++c) changed += shown.Shows(c, at(c)) ? 0 : 1;
  // EL would colour the cells beyond the model's columns as well.
  const bool to_row_end = last == columns && size.columns == columns;
  std::string erase = "\x1b[";
  if (!to_row_end && last > column) AppendNumber(erase, last - column + 1);
  erase += to_row_end ? 'K' : 'X';
  // Erasing leaves the cursor at the start of the run; written blanks would
  // have taken it to a change right behind the run for free.
  std::size_t skip = 0;
  if (const int c = shown.NextDifference(wanted, last + 1, columns); c <= columns) {
    skip = c - column == 1 ? 3 : 3 + std::to_string(c - column).size();
  }
  if (erase.size() + skip >= static_cast<std::size_t>(changed)) return 0;
  writer_.Erase(row, column, cell.attr, erase, shown_);
  ShownRow& edited = shown_.Edit(row);
  for (int c = column; c <= last; ++c) edited.Set(c, at(c));
  return last + 1;
}

void Painter::PlaceCursor(const TextScreen& screen, const CursorView& cursor, int top) {
  int style;
  if (dialect_ == CursorDialect::Decscusr) {
    style = cursor.shape.first_line >= 6 ? 4 : 2;  // steady underline or steady block
  } else {
    style = cursor.shape.first_line >= 6 ? 2 : cursor.shape.first_line >= 3 ? 4 : 6;
  }
  writer_.SetCursorStyle(style, dialect_);
  // In the line-full state the visible cursor stands in the last column.
  const int column = std::min(screen.RawColumn(), shown_.Columns());
  writer_.MoveTo(screen.RawRow() - top + 1, column, shown_);
  // As on the PC, the cursor takes the foreground colour of its cell.
  if (caps_.cursor_colour) writer_.SetCursorColour(screen.At(screen.RawRow(), column).Foreground());
  writer_.ShowCursor();
}
