// The character screen: 80 x 25 or 80 x 50 cells with colours, one cursor
// with a line-full state, and the print rules every screen relies on. A
// program that fills the terminal's window may give it the window's size.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

enum class PrintEnd { Stay, NewLine };

// One cell: a code page 437 byte and its colours, packed like a PC text
// attribute: foreground bits 0-3, background bits 4-6, blink bit 7.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;

  int Foreground() const { return attr & 0x0F; }
  int Background() const { return (attr >> 4) & 0x07; }
  bool Blink() const { return (attr & 0x80) != 0; }
  bool operator==(const Cell&) const = default;
};

// A foreground and a background colour, as SetColors takes them.
struct ColorPair {
  std::uint8_t foreground;
  std::uint8_t background;
  // The pair as a cell's colour attribute (no blink).
  constexpr std::uint8_t Attr() const {
    return static_cast<std::uint8_t>(foreground | background << 4);
  }
  bool operator==(const ColorPair&) const = default;
};

// What the cursor looks like: the first and last line of the cell it covers.
struct CursorShape {
  int first_line = 7;
  int last_line = 7;
  bool operator==(const CursorShape&) const = default;
};

class TextScreen {
 public:
  // The PC screen's width; a screen of the window's size may be wider.
  static constexpr int kColumns = 80;
  static constexpr int kLineFull = kColumns + 1;
  // The sizes a screen of the window's size can take.
  static constexpr int kFewestFreeRows = 10;
  static constexpr int kMostFreeRows = 256;
  static constexpr int kMostFreeColumns = 512;
  static constexpr CursorShape kDefaultShape{7, 7};

  TextScreen();

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  // 1-based cell access.
  const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
  // Puts a cell in place, cursor and colours untouched: a notice laid over
  // a row, and the row given back after it.
  void SetCell(int row, int column, Cell cell) {
    cells_[Index(row, column)] = cell;
    row_changes_[static_cast<std::size_t>(row - 1)] = ++changes_;
  }

  void ClearScreen();
  void SetColors(int foreground, int background, const char* where = __builtin_FUNCTION());
  void SetColors(ColorPair colors, const char* where = __builtin_FUNCTION()) {
    SetColors(colors.foreground, colors.background, where);
  }
  // An omitted row or column stays as it is (an omitted column keeps the line-full state).
  void MoveCursor(std::optional<int> row, std::optional<int> column = std::nullopt,
                  const char* where = __builtin_FUNCTION());
  void ShowCursor(int first_line, std::optional<int> last_line = std::nullopt,
                  const char* where = __builtin_FUNCTION());
  void HideCursor() {
    cursor_visible_ = false;
    Touch();
  }
  std::int16_t CursorRow() const;
  std::int16_t CursorColumn() const;
  void SetScreenSize(int columns, int rows, const char* where = __builtin_FUNCTION());
  // Any size from 80 x kFewestFreeRows to kMostFreeColumns x kMostFreeRows,
  // for a program that lays itself out for the terminal's window. Like
  // SetScreenSize, a new size clears the screen and homes the cursor.
  void SetFreeSize(int columns, int rows, const char* where = __builtin_FUNCTION());

  // A UTF-8 text item, converted to code page 437, under the fit check.
  void PrintText(std::string_view utf8, PrintEnd end);
  // An item that is already code page 437 bytes, under the fit check.
  void PrintItem(std::string_view cp437, PrintEnd end);
  // (n mod 80) blanks without the fit check; n below 0 counts as 0.
  void PrintSpaces(int n);
  // Writes one character at the cursor (a line-full cursor makes a new line first).
  void WriteChar(std::uint8_t ch);
  void NewLine();

  // The cursor as stored: the column is Columns() + 1 in the line-full state.
  int RawRow() const { return row_; }
  int RawColumn() const { return column_; }
  bool LineFull() const { return column_ == columns_ + 1; }
  // Places the cursor without checks (for a position a command left behind).
  void PlaceCursor(int row, int column);
  std::uint8_t CurrentAttr() const { return attr_; }
  bool CursorVisible() const { return cursor_visible_; }
  CursorShape Shape() const { return shape_; }

  // A row that a terminal too short for the screen keeps in view while the
  // cursor is hidden: a dialog that waits for a key there. A terminal of
  // fewer than `fewest_rows` rows shows the screen's top rows instead (the
  // menu keeps its footer in view only where one row is missing). Clearing
  // or resizing the screen forgets it.
  void KeepRowInView(int row, int fewest_rows = 1, const char* where = __builtin_FUNCTION());
  // The row kept in view on a terminal of `terminal_rows` rows.
  std::optional<int> RowKeptInView(int terminal_rows) const {
    if (terminal_rows < row_in_view_fewest_rows_) return std::nullopt;
    return row_in_view_;
  }

  // Change tracking, so a frame can skip what stayed as it was: a count that
  // grows with every write, clear, scroll and cursor change (writing what a
  // cell already holds counts too), and per row the count of its last write.
  std::uint64_t Changes() const { return changes_; }
  bool RowChangedSince(int row, std::uint64_t changes) const {
    return row_changes_[static_cast<std::size_t>(row - 1)] > changes;
  }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
  }
  void Resize(int columns, int rows);
  void WriteRun(std::string_view cp437);
  void Scroll();
  void Touch() { ++changes_; }
  void TouchRows(int first, int last) {
    ++changes_;
    std::fill(row_changes_.begin() + (first - 1), row_changes_.begin() + last, changes_);
  }

  int rows_ = 25;
  int columns_ = kColumns;
  std::vector<Cell> cells_;
  int row_ = 1;
  int column_ = 1;
  std::uint8_t attr_ = 0x07;
  bool cursor_visible_ = false;
  CursorShape shape_ = kDefaultShape;
  std::optional<int> row_in_view_;
  int row_in_view_fewest_rows_ = 1;
  std::uint64_t changes_ = 0;
  std::vector<std::uint64_t> row_changes_;
};
