/*
 * Keeps a grid of character cells with colours, and a cursor counted from 1 that printing moves
 * along. A row filled to its end leaves the cursor just past the last column; the line break waits
 * until the next character is written. New lines scroll the rows above the last one, which stays
 * fixed and is reached only by placing the cursor there. Changes are counted in a running number,
 * and each row keeps the number of its latest change.
 */
#include "console/text_screen.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/fatal_error.h"

TextScreen::TextScreen()
    : cells_(static_cast<std::size_t>(rows_ * kColumns)),
      row_changes_(static_cast<std::size_t>(rows_)) {}

void TextScreen::ClearScreen() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', attr_});
  row_ = 1;
  column_ = 1;
  row_in_view_.reset();
  TouchRows(1, rows_);
}

void TextScreen::SetColors(int foreground, int background, const char* where) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    RaiseFatalError(kIllegalFunctionCall, where);
  }
  // Foreground 16 to 31 means colour 0 to 15 blinking, and the background keeps three bits:
  // foreground 30 on background 9 gives 0x80 + 0x10 + 0x0E = 0x9E.
  const int blink = foreground >= 16 ? 0x80 : 0;
  attr_ = static_cast<std::uint8_t>(blink | ((background & 0x07) << 4) | (foreground & 0x0F));
}

void TextScreen::MoveCursor(std::optional<int> row, std::optional<int> column, const char* where) {
  if ((row && (*row < 1 || *row > rows_)) || (column && (*column < 1 || *column > columns_))) {
    RaiseFatalError(kIllegalFunctionCall, where);
  }
  // An absent coordinate keeps its value; both were checked before either is set.
  if (row) row_ = *row;
  if (column) column_ = *column;
  Touch();
}

void TextScreen::ShowCursor(int first_line, std::optional<int> last_line, const char* where) {
  const int last = last_line.value_or(first_line);
  if (first_line < 0 || first_line > 31 || last < 0 || last > 31) {
    RaiseFatalError(kIllegalFunctionCall, where);
  }
  cursor_visible_ = true;
  shape_ = {first_line, last};
  Touch();
}

std::int16_t TextScreen::CursorRow() const {
  // On a full line the answer is where the next character will land. With 25 rows, a full row 10
  // reports 11, while full rows 24 and 25 both report 24, as NewLine() scrolls there.
  if (!LineFull()) return static_cast<std::int16_t>(row_);
  // The row the next new line reaches.
  if (row_ >= rows_ - 1) return static_cast<std::int16_t>(rows_ - 1);
  return static_cast<std::int16_t>(row_ + 1);
}

std::int16_t TextScreen::CursorColumn() const {
  return static_cast<std::int16_t>(LineFull() ? 1 : column_);
}

void TextScreen::SetScreenSize(int columns, int rows, const char* where) {
  if (columns != kColumns || (rows != 25 && rows != 50))
    RaiseFatalError(kIllegalFunctionCall, where);
  // Asking for the present size keeps the contents; Resize() would clear them.
  if (rows == rows_ && columns == columns_) return;
  Resize(columns, rows);
}

void TextScreen::SetFreeSize(int columns, int rows, const char* where) {
  if (columns < kColumns || columns > kMostFreeColumns || rows < kFewestFreeRows ||
      rows > kMostFreeRows) {
    RaiseFatalError(kIllegalFunctionCall, where);
  }
  if (rows == rows_ && columns == columns_) return;
  Resize(columns, rows);
}

void TextScreen::Resize(int columns, int rows) {
  rows_ = rows;
  columns_ = columns;
  // The cells start in 0x07 whatever the current colour, and `attr_` itself is left as it was.
  cells_.assign(static_cast<std::size_t>(rows_ * columns_), Cell{' ', 0x07});
  row_changes_.assign(static_cast<std::size_t>(rows_), 0);
  row_ = 1;
  column_ = 1;
  shape_ = kDefaultShape;
  row_in_view_.reset();
  TouchRows(1, rows_);
}

void TextScreen::KeepRowInView(int row, int fewest_rows, const char* where) {
  if (row < 1 || row > rows_) RaiseFatalError(kIllegalFunctionCall, where);
  // Holds until another call replaces it, or ClearScreen() or a change of size drops it.
  row_in_view_ = row;
  row_in_view_fewest_rows_ = fewest_rows;
  Touch();
}

void TextScreen::PrintText(std::string_view utf8, PrintEnd end) {
  PrintItem(Utf8ToCp437(utf8), end);
}

void TextScreen::PrintItem(std::string_view cp437, PrintEnd end) {
  const int length = static_cast<int>(cp437.size());
  // An item that does not fit moves whole to the next line, unless it starts in column 1, where it
  // wraps. With 80 columns, 6 characters from column 75 end at 80 and stay; 7 would end at 81.
  if (length > 0 && column_ != 1 && column_ + length - 1 > columns_) NewLine();
  WriteRun(cp437);
  if (end == PrintEnd::NewLine) NewLine();
}

void TextScreen::PrintSpaces(int n) {
  // Whole widths drop out and negative counts become 0: with 80 columns, 85 gives 5 blanks and 80
  // gives none.
  const int count = std::max(n, 0) % columns_;
  for (int i = 0; i < count; ++i) WriteChar(' ');
}

// As WriteChar for each byte, a row's piece at a time: a screen's width of
// blanks costs a fill, not a call per cell, which counts in wide windows.
void TextScreen::WriteRun(std::string_view cp437) {
  while (!cp437.empty()) {
    // After this at least one column is free, so each piece takes a byte or more and the loop
    // ends.
    if (LineFull()) NewLine();
    const std::size_t piece =
        std::min(cp437.size(), static_cast<std::size_t>(columns_ - column_ + 1));
    Cell* cell = &cells_[Index(row_, column_)];
    for (std::size_t i = 0; i < piece; ++i)
      cell[i] = Cell{static_cast<std::uint8_t>(cp437[i]), attr_};
    // Counts one change per cell, as WriteChar() does.
    changes_ += piece;
    row_changes_[static_cast<std::size_t>(row_ - 1)] = changes_;
    column_ += static_cast<int>(piece);
    cp437.remove_prefix(piece);
  }
}

void TextScreen::WriteChar(std::uint8_t ch) {
  if (LineFull()) NewLine();
  cells_[Index(row_, column_)] = Cell{ch, attr_};
  row_changes_[static_cast<std::size_t>(row_ - 1)] = ++changes_;
  ++column_;
}

void TextScreen::NewLine() {
  Touch();
  column_ = 1;
  if (row_ == rows_) {
    row_ = rows_ - 1;
    Scroll();
  } else if (row_ == rows_ - 1) {
    Scroll();
  } else {
    ++row_;
  }
}

// Unlike MoveCursor(), pulls a place outside the screen to the nearest edge.
void TextScreen::PlaceCursor(int row, int column) {
  row_ = std::clamp(row, 1, rows_);
  column_ = std::clamp(column, 1, columns_);
  Touch();
}

void TextScreen::Scroll() {
  // Rows 2 .. R-1 move up; row R is never touched.
  const auto row_cells = static_cast<std::ptrdiff_t>(columns_);
  const auto first = cells_.begin();
  // Copying forwards is right for this overlap, as the target lies before the source. With 25
  // rows, rows 2 to 24 land in 1 to 23, and row 24 is blanked in the current colours.
  std::copy(first + row_cells, first + (rows_ - 1) * row_cells, first);
  std::fill(first + (rows_ - 2) * row_cells, first + (rows_ - 1) * row_cells, Cell{' ', attr_});
  TouchRows(1, rows_ - 1);
}
