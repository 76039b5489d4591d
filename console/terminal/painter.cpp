#include "console/terminal/painter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/cp437.h"
#include "console/terminal/cursor_moves.h"
#include "console/terminal/row_move.h"
#include "console/utf8.h"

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
std::vector<std::string> NoticeLines(const TerminalTexts& texts, int rows_needed,
                                     TerminalSize size) {
  std::vector<std::string> lines;
  if (!texts.too_small) return lines;
  for (const std::string& paragraph : texts.too_small({rows_needed, TextScreen::kColumns}, size)) {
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

static_assert(sizeof(Cell) == 2, "a row of cells is digested as its bytes");

std::uint64_t RowDigest(const Cell* row, int columns) {
  return std::hash<std::string_view>{}(std::string_view(
      reinterpret_cast<const char*>(row), static_cast<std::size_t>(columns) * sizeof(Cell)));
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
  shown_.clear();
  known_.clear();
  row_known_.clear();
  shown_rows_ = 0;
  digests_.clear();
  digest_stale_.clear();
  layout_.reset();
  pen_.reset();
  pen_default_ = false;
  row_ = 0;
  column_ = 0;
  cursor_visible_.reset();
  cursor_style_.reset();
  notice_.reset();
}

std::string Painter::Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size) {
  return Frame(screen, cursor, size,
               RestingWindow(screen.Rows(), size.rows, WaitingRow(screen, cursor, size.rows)));
}

std::string Painter::Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size,
                           Window window, std::optional<std::uint64_t> unchanged_since) {
  out_.clear();
  if (size.columns < TextScreen::kColumns) {
    const Notice notice{screen.Rows(), size, cursor.visible ? WaitingLine(screen) : std::string()};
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
  PaintCells(screen, window, cursor_shown, size, unchanged_since);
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
  std::vector<std::string> lines = NoticeLines(texts_, notice.rows_needed, notice.size);
  const auto rows = static_cast<std::size_t>(notice.size.rows);
  // The waiting line goes below the notice; in a terminal too short for
  // both it takes the notice's last row, as it asks for something.
  if (!notice.waiting_line.empty()) {
    if (lines.size() >= rows) lines.resize(rows - 1);
    lines.push_back(notice.waiting_line);
  }
  const std::size_t shown = std::min(lines.size(), rows);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) out_ += "\r\n";
    out_ += CutToWidth(lines[i], notice.size.columns);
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
  notice_rows_ = static_cast<int>(shown);
  cursor_visible_ = false;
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
    const int column = columns_ - static_cast<int>(marker.size()) + 1 + i;
    const Cell& cell = screen.At(window.top + row - 1, column);
    out += kCsi;
    AppendNumber(out, row);
    out += ';';
    AppendNumber(out, column);
    out += "H";
    out += kCsi;
    out += "0;";
    AppendNumber(out, ForegroundSgr(cell.Foreground()));
    out += ';';
    AppendNumber(out, BackgroundSgr(cell.Background()));
    if (cell.Blink()) out += ";5";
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
  const auto cells = static_cast<std::size_t>(rows * columns);
  if (shown_rows_ != rows || columns_ != columns) {
    columns_ = columns;
    // Where the window covers the whole terminal and the terminal erases in
    // the current background, one erase paints the commonest blank. Otherwise
    // the whole terminal is blanked in its default colours: the model covers
    // only the top-left.
    const std::optional<std::uint8_t> fill =
        caps_.erases_in_background && size.rows == rows && size.columns == columns
            ? CommonBlankAttr(screen, window, columns)
            : std::nullopt;
    if (fill) {
      SetPen(*fill);
      out_ += "\x1b[2J";
      shown_.assign(cells, Cell{' ', *fill});
      known_.assign(cells, true);
      row_known_.assign(static_cast<std::size_t>(rows), true);
    } else {
      out_ += "\x1b[0m\x1b[2J";
      pen_.reset();
      pen_default_ = true;
      shown_.assign(cells, Cell{});
      known_.assign(cells, false);
      row_known_.assign(static_cast<std::size_t>(rows), false);
    }
    shown_rows_ = rows;
    digests_.assign(static_cast<std::size_t>(rows), std::nullopt);
    digest_stale_.assign(static_cast<std::size_t>(rows), true);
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
  wanted_.resize(cells);

  std::vector<int> differing;
  for (int row = 1; row <= rows; ++row) {
    if (only_changed_rows && !screen.RowChangedSince(window.top + row - 1, *unchanged_since)) {
      continue;
    }
    FillWanted(screen, window, row);
    if (!RowShows(row, WantedRow(row))) differing.push_back(row);
  }
  if (differing.empty()) return;
  // Rows that moved are moved, when the terminal can; the rest is written.
  if (differing.size() >= 2 && (caps_.scroll_region || caps_.insert_delete_rows)) {
    for (int row = 1; row <= rows; ++row) FillWanted(screen, window, row);
    if (PaintByMovingRows(differing, size)) return;
  }
  for (const int row : differing) PaintRow(row, WantedRow(row), size);
}

void Painter::FillWanted(const TextScreen& screen, const Window& window, int row) {
  Cell* wanted = &wanted_[static_cast<std::size_t>((row - 1) * columns_)];
  std::copy_n(&screen.At(window.top + row - 1, 1), columns_, wanted);
  if (row != window.rows) return;
  const std::vector<Cell> marker = WindowMarker(window, screen.Rows(), texts_.marker_attr);
  const int marker_from = columns_ - static_cast<int>(marker.size()) + 1;
  for (int column = marker_from; column <= columns_; ++column) {
    if (layout_ && column == layout_->marker_gap) continue;
    wanted[column - 1] = marker[static_cast<std::size_t>(column - marker_from)];
  }
}

bool Painter::RowShows(int row, const Cell* wanted) const {
  return row_known_[static_cast<std::size_t>(row - 1)] &&
         std::equal(wanted, wanted + columns_, &shown_[Index(row, 1)]);
}

std::optional<std::uint64_t> Painter::ShownDigest(int row) {
  const auto i = static_cast<std::size_t>(row - 1);
  if (digest_stale_[i]) {
    digest_stale_[i] = false;
    digests_[i].reset();
    if (row_known_[i]) digests_[i] = RowDigest(&shown_[Index(row, 1)], columns_);
  }
  return digests_[i];
}

Painter::ShownState Painter::Keep() const {
  return {shown_, known_, row_known_, digests_, digest_stale_, pen_, pen_default_, row_, column_};
}

void Painter::GoBackTo(ShownState state) {
  shown_ = std::move(state.shown);
  known_ = std::move(state.known);
  row_known_ = std::move(state.row_known);
  digests_ = std::move(state.digests);
  digest_stale_ = std::move(state.digest_stale);
  pen_ = state.pen;
  pen_default_ = state.pen_default;
  row_ = state.row;
  column_ = state.column;
}

bool Painter::PaintByMovingRows(const std::vector<int>& differing, TerminalSize size) {
  const int rows = shown_rows_;
  std::vector<std::uint64_t> wanted(static_cast<std::size_t>(rows));
  std::vector<std::optional<std::uint64_t>> shown(static_cast<std::size_t>(rows));
  std::vector<bool> differs(static_cast<std::size_t>(rows), false);
  for (int row = 1; row <= rows; ++row) {
    wanted[static_cast<std::size_t>(row - 1)] = RowDigest(WantedRow(row), columns_);
    shown[static_cast<std::size_t>(row - 1)] = ShownDigest(row);
  }
  for (const int row : differing) differs[static_cast<std::size_t>(row - 1)] = true;
  const std::optional<RowMove> move = FindRowMove(
      wanted, shown, differs,
      [this](int wanted_row, int shown_row) { return RowShows(shown_row, WantedRow(wanted_row)); });
  if (!move) return false;

  // Both ways, and the shorter one stays.
  const std::size_t start = out_.size();
  ShownState before = Keep();
  for (const int row : differing) PaintRow(row, WantedRow(row), size);
  const std::size_t written = out_.size() - start;
  ShownState after_writing = Keep();
  std::string writing = out_.substr(start);
  out_.resize(start);
  GoBackTo(std::move(before));

  MoveRows(move->top, move->bottom, move->shift, size);
  for (int row = 1; row <= rows; ++row) {
    const bool moved = row >= move->top && row <= move->bottom;
    if (moved || differs[static_cast<std::size_t>(row - 1)]) PaintRow(row, WantedRow(row), size);
  }
  if (out_.size() - start < written) return true;
  out_.resize(start);
  out_ += writing;
  GoBackTo(std::move(after_writing));
  return true;
}

void Painter::MoveRows(int top, int bottom, int shift, TerminalSize size) {
  const int count = std::abs(shift);
  const bool up = shift > 0;
  const int incoming_first = up ? bottom - count + 1 : top;
  const int incoming_last = incoming_first + count - 1;
  // Rows that come in are blank in the pen's background where the terminal
  // erases in it, else in its default colours. On a terminal wider than the
  // model the default it must be, or the cells beyond the model take colour.
  std::optional<std::uint8_t> fill;
  if (size.columns > columns_) {
    if (!pen_default_) {
      out_ += "\x1b[0m";
      pen_.reset();
      pen_default_ = true;
    }
  } else if (caps_.erases_in_background) {
    fill = CommonSteadyBlank(wanted_, incoming_first, incoming_last, columns_);
    if (!fill && pen_ && (*pen_ & 0x80) == 0) fill = pen_;
    if (fill) SetPen(*fill);
  }
  auto csi = [this](int n, char final) {
    out_ += kCsi;
    if (n != 1) AppendNumber(out_, n);
    out_ += final;
  };

  if (caps_.scroll_region) {
    const bool whole = top == 1 && bottom == size.rows;
    if (!whole) {
      out_ += kCsi;
      AppendNumber(out_, top);
      out_ += ';';
      AppendNumber(out_, bottom);
      out_ += 'r';
      row_ = 1;  // setting the region homes the cursor
      column_ = 1;
    }
    if (caps_.scroll_rows) {
      csi(count, up ? 'S' : 'T');
    } else {
      // Index at the bottom margin, reverse index at the top one.
      MoveTo(up ? bottom : top, 1);
      for (int i = 0; i < count; ++i) out_ += up ? "\n" : "\x1bM";
    }
    if (!whole) {
      out_ += "\x1b[r";  // the whole screen again: no region outlives the move
      row_ = 1;
      column_ = 1;
    }
  } else {
    // Without a region: delete rows at one end of the block and insert as
    // many at the other, so the rows under the block stay where they are.
    const int lines = size.rows;
    if (up) {
      MoveTo(top, 1);
      csi(count, 'M');
      if (bottom < lines) {
        MoveTo(bottom - count + 1, 1);
        csi(count, 'L');
      }
    } else {
      if (bottom < lines) {
        MoveTo(bottom - count + 1, 1);
        csi(count, 'M');
      }
      MoveTo(top, 1);
      csi(count, 'L');
    }
    column_ = 0;  // terminals differ in where these leave the cursor's column
  }

  // The copy of what the terminal shows moves the same way.
  const auto row_cells = static_cast<std::ptrdiff_t>(columns_);
  const auto at = [row_cells](int row) { return (row - 1) * row_cells; };
  const auto move_rows = [&](auto& rows_of, std::ptrdiff_t per_row) {
    const auto begin = rows_of.begin();
    const auto index = [&](int row) { return (row - 1) * per_row; };
    if (up) {
      std::move(begin + index(top + count), begin + index(bottom + 1), begin + index(top));
    } else {
      std::move_backward(begin + index(top), begin + index(bottom - count + 1),
                         begin + index(bottom + 1));
    }
  };
  move_rows(shown_, row_cells);
  move_rows(known_, row_cells);
  move_rows(row_known_, 1);
  move_rows(digests_, 1);
  move_rows(digest_stale_, 1);
  const Cell blank{' ', fill.value_or(0)};
  std::fill(shown_.begin() + at(incoming_first), shown_.begin() + at(incoming_last + 1), blank);
  std::fill(known_.begin() + at(incoming_first), known_.begin() + at(incoming_last + 1),
            fill.has_value());
  for (int row = incoming_first; row <= incoming_last; ++row) {
    digest_stale_[static_cast<std::size_t>(row - 1)] = true;
    row_known_[static_cast<std::size_t>(row - 1)] = fill.has_value();
  }
}

void Painter::PaintRow(int row, const Cell* wanted, TerminalSize size) {
  bool wrote = false;
  for (int column = 1; column <= columns_;) {
    const Cell& cell = wanted[column - 1];
    if (Shows(row, column, cell)) {
      ++column;
      continue;
    }
    wrote = true;
    if (const int after = EraseBlankRun(row, wanted, column, size)) {
      column = after;
      continue;
    }
    MoveTo(row, column);
    SetPen(cell.attr);
    AppendUtf8(out_, Cp437ToUnicode(cell.ch));
    shown_[Index(row, column)] = cell;
    known_[Index(row, column)] = true;
    // Auto-wrap is off: a write into the last column leaves the cursor there,
    // but terminals differ in the details, so its column counts as unknown.
    column_ = column < columns_ ? column + 1 : 0;
    ++column;
  }
  // Every cell of the row is known now: it showed what it should, or was written.
  row_known_[static_cast<std::size_t>(row - 1)] = true;
  if (wrote) digest_stale_[static_cast<std::size_t>(row - 1)] = true;
}

int Painter::EraseBlankRun(int row, const Cell* wanted, int column, TerminalSize size) {
  auto at = [wanted](int c) -> const Cell& { return wanted[c - 1]; };
  const Cell& cell = at(column);
  if (!caps_.erases_in_background || !IsBlank(cell)) return 0;
  int last = column;
  while (last < columns_ && IsBlank(at(last + 1)) && at(last + 1).attr == cell.attr) {
    ++last;
  }
  int changed = 0;
  for (int c = column; c <= last; ++c) changed += Shows(row, c, at(c)) ? 0 : 1;
  // EL would colour the cells beyond the model's columns as well.
  const bool to_row_end = last == columns_ && size.columns == columns_;
  std::string erase = "\x1b[";
  if (!to_row_end && last > column) AppendNumber(erase, last - column + 1);
  erase += to_row_end ? 'K' : 'X';
  // Erasing leaves the cursor at the start of the run; written blanks would
  // have taken it to a change right behind the run for free.
  std::size_t skip = 0;
  for (int c = last + 1; c <= columns_; ++c) {
    if (!Shows(row, c, at(c))) {
      skip = c - column == 1 ? 3 : 3 + std::to_string(c - column).size();
      break;
    }
  }
  if (erase.size() + skip >= static_cast<std::size_t>(changed)) return 0;
  MoveTo(row, column);
  SetPen(cell.attr);
  out_ += erase;
  for (int c = column; c <= last; ++c) {
    shown_[Index(row, c)] = at(c);
    known_[Index(row, c)] = true;
  }
  return last + 1;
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
  MoveTo(screen.RawRow() - top + 1, std::min(screen.RawColumn(), columns_));
  if (cursor_visible_ != true) {
    out_ += "\x1b[?25h";
    cursor_visible_ = true;
  }
}

void Painter::MoveTo(int row, int column) {
  if (row == row_ && column == column_) return;
  out_ += CheapestMove(row_, column_, row, column,
                       [this](int r, int first, int last) { return Rewrite(r, first, last); });
  row_ = row;
  column_ = column;
}

std::optional<std::string> Painter::Rewrite(int row, int first, int last) const {
  if (!pen_) return std::nullopt;
  std::string bytes;
  for (int column = first; column <= last; ++column) {
    const std::size_t i = Index(row, column);
    if (!known_[i] || shown_[i].attr != *pen_) return std::nullopt;
    AppendUtf8(bytes, Cp437ToUnicode(shown_[i].ch));
  }
  return bytes;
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
    if (!pen_default_) add(0);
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
  pen_default_ = false;
}
