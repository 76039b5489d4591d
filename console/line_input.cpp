// The edited line input through which every number is typed.
#include "console/line_input.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"

namespace {

// Edits one line on the screen, from the cursor on, until Enter. The line
// may run over several rows; each row-wide piece of it remembers its screen
// row, so that scrolling (which moves every row but the bottom one) keeps
// the echo in place.
class LineEditor {
 public:
  LineEditor(Console& console, const ReadLineOptions& options);
  // Reads keys until the line ends and returns it (code page 437 bytes);
  // the cursor is left at the edit position.
  std::string Edit();
  LineEnd End() const { return end_; }
  // Whether the full line refused characters.
  bool Cut() const { return cut_; }
  char32_t NoCell() const { return no_cell_; }
  std::size_t Position() const { return position_; }
  // Puts a text into the empty line, the edit position behind it or at `at`.
  void Preset(std::string_view text, std::optional<std::size_t> at);

 private:
  struct Place {
    int row;
    int column;
  };

  // Returns false when the key ends the line.
  bool HandleKey(const Key& key);
  // A key with a character code (the control codes are editing keys).
  bool HandleControl(std::uint8_t code);
  // A key without a character: cursor and editing keys, F-keys, Alt+letter.
  bool HandleNamed(const Key& key);

  // Screen place of line index i; the rows it needs are created on the way,
  // which can scroll the screen.
  Place PlaceOfAddingRows(std::size_t index);
  void AddRowsUpTo(std::size_t piece);
  // Writes the cell of one index: its character, or a blank past the end.
  void DrawCell(std::size_t index);
  // Writes the line again from an index on, blanking cells up to old_length.
  void DrawFrom(std::size_t index, std::size_t old_length);
  void PlaceCursorAtEditPosition();

  // Overwrites or inserts one character; false when the full line refuses it.
  bool TypeCharacter(std::uint8_t ch);
  void EnterTab();
  void DeleteAt(std::size_t index);
  void Truncate(std::size_t length);
  void WordLeft();
  void WordRight();
  [[noreturn]] void Break();

  Console& console_;
  TextScreen& screen_;
  const bool keys_to_caller_;
  const std::function<bool(const Key&)>& take_key_;
  std::string_view (*const no_cell_text_)(char32_t);
  char32_t no_cell_ = 0;
  const std::size_t max_length_;
  LineEnd end_ = LineEnd::Enter;
  bool cut_ = false;
  std::string line_;
  std::size_t position_ = 0;
  bool insert_ = false;
  std::size_t first_offset_;     // column of index 0, counted from 0
  std::vector<int> piece_rows_;  // screen row of each row-wide piece
};

bool IsWordCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

LineEditor::LineEditor(Console& console, const ReadLineOptions& options)
    : console_(console),
      screen_(console.Screen()),
      keys_to_caller_(options.up_down_esc_to_caller),
      take_key_(options.take_key),
      no_cell_text_(options.no_cell_text),
      max_length_(options.max_length),
      first_offset_(static_cast<std::size_t>(console.Screen().RawColumn() - 1)),
      piece_rows_{console.Screen().RawRow()} {}

std::string LineEditor::Edit() {
  for (;;) {
    const CursorShape shape = screen_.Shape();
    const CursorShape cursor = insert_ ? CursorShape{4, shape.last_line} : shape;
    const Key key = console_.WaitKey(cursor);
    // The screen was cleared for its new size: the caller draws anew.
    if (key == KeyName::Resize) {
      end_ = LineEnd::Resize;
      return line_;
    }
    if (take_key_ && take_key_(key)) {
      PlaceCursorAtEditPosition();
      continue;
    }
    if (!HandleKey(key)) break;
    PlaceCursorAtEditPosition();
  }
  PlaceCursorAtEditPosition();
  return line_;
}

void LineEditor::Preset(std::string_view text, std::optional<std::size_t> at) {
  line_ = text.substr(0, max_length_);
  cut_ = text.size() > max_length_;
  DrawFrom(0, 0);
  position_ = std::min(at.value_or(line_.size()), line_.size());
  PlaceCursorAtEditPosition();
}

bool LineEditor::HandleKey(const Key& key) {
  // A character the screen has no cell for cannot stand in the line.
  if (key.name == KeyName::NoCell) {
    if (no_cell_text_ == nullptr) {
      console_.Beep();
      return true;
    }
    const std::string_view text = no_cell_text_(key.code_point);
    if (text.empty()) {
      end_ = LineEnd::NoCell;
      no_cell_ = key.code_point;
      return false;
    }
    for (const char c : text) {
      if (!TypeCharacter(static_cast<std::uint8_t>(c))) break;
    }
    return true;
  }
  // A character key types its character, also the glyph of a control code
  // (a typed or pasted ♥ is code 3, and no Ctrl+C).
  if (key.TypesCharacter()) {
    TypeCharacter(key.character);
    return true;
  }
  // Control codes edit as their key texts say: Ctrl+K is Home, 13 is Enter
  // however it was typed.
  const std::string text = key.Text();
  if (text.size() == 1) return HandleControl(static_cast<std::uint8_t>(text[0]));
  if (!text.empty()) return HandleNamed(key);
  return true;
}

bool LineEditor::HandleControl(std::uint8_t code) {
  switch (code) {
    case 13:  // Enter, Ctrl+M
      return false;
    case 8:  // Backspace, Ctrl+H
      if (position_ == 0) {
        DeleteAt(0);
      } else {
        DeleteAt(--position_);
      }
      break;
    case 9:  // Tab, Ctrl+I
      EnterTab();
      break;
    case 27:  // Esc
      if (keys_to_caller_) {
        end_ = LineEnd::Esc;
        return false;
      }
      [[fallthrough]];
    case 21:  // Ctrl+U
      position_ = 0;
      Truncate(0);
      break;
    case 3:  // Ctrl+C
      Break();
    case 10:  // Ctrl+J
    case 20:  // Ctrl+T
      break;
    case 11:  // Ctrl+K: Home
      position_ = 0;
      break;
    case 14:  // Ctrl+N: End
      position_ = line_.size();
      break;
    case 2:  // Ctrl+B: Ctrl+Left
      WordLeft();
      break;
    case 6:  // Ctrl+F: Ctrl+Right
      WordRight();
      break;
    case 5:  // Ctrl+E: Ctrl+End
      Truncate(position_);
      break;
    case 18:  // Ctrl+R: Insert
      insert_ = !insert_;
      break;
    case 28:  // Ctrl+\: Right
      return HandleNamed(KeyName::Right);
    case 29:  // Ctrl+]: Left
      return HandleNamed(KeyName::Left);
    case 0:   // no key
    case 7:   // Ctrl+G
    case 12:  // Ctrl+L
    case 30:  // Ctrl+^
    case 31:  // Ctrl+_
      console_.Beep();
      break;
    default:  // characters, and Ctrl+A, D, O, P, Q, S, V, W, X, Y, Z shown as their glyphs
      TypeCharacter(code);
      break;
  }
  return true;
}

bool LineEditor::HandleNamed(const Key& key) {
  // F1 to F12 are ignored silently; with Shift, Ctrl or Alt they beep.
  if (key.modifiers == 0 && key.name >= KeyName::F1 && key.name <= KeyName::F12) return true;
  // Shift with a cursor key reads as the plain key.
  const Key plain = key.Unshifted();
  if (plain == KeyName::Up || plain == KeyName::Down) {
    if (keys_to_caller_) {
      end_ = plain == KeyName::Up ? LineEnd::Up : LineEnd::Down;
      return false;
    }
    console_.Beep();
  } else if (plain == KeyName::Left) {
    if (position_ > 0) --position_;
  } else if (plain == KeyName::Right) {  // at the end it appends a blank
    if (position_ < line_.size()) {
      ++position_;
    } else {
      TypeCharacter(' ');
    }
  } else if (plain == KeyName::Home) {
    position_ = 0;
  } else if (plain == KeyName::End) {
    position_ = line_.size();
  } else if (plain == KeyName::Insert) {
    insert_ = !insert_;
  } else if (plain == KeyName::Delete) {
    DeleteAt(position_);
  } else if (plain == Key(KeyName::Left, Key::kCtrl)) {
    WordLeft();
  } else if (plain == Key(KeyName::Right, Key::kCtrl)) {
    WordRight();
  } else if (plain == Key(KeyName::End, Key::kCtrl)) {
    Truncate(position_);
  } else {
    // Every other key without a character beeps: Alt+letter, Shift+Tab,
    // Ctrl+Home, Page Up, ...
    console_.Beep();
  }
  return true;
}

LineEditor::Place LineEditor::PlaceOfAddingRows(std::size_t index) {
  const std::size_t offset = first_offset_ + index;
  const auto columns = static_cast<std::size_t>(screen_.Columns());
  const std::size_t piece = offset / columns;
  AddRowsUpTo(piece);
  return Place{piece_rows_[piece], static_cast<int>(offset % columns) + 1};
}

void LineEditor::AddRowsUpTo(std::size_t piece) {
  while (piece_rows_.size() <= piece) {
    // A new line from the last piece's row, scrolling as every new line does.
    const int rows = screen_.Rows();
    const int last = piece_rows_.back();
    screen_.PlaceCursor(last, screen_.Columns());
    screen_.NewLine();
    if (last >= rows - 1) {
      for (int& row : piece_rows_) {
        if (row < rows) --row;  // the bottom row never moves
      }
    }
    piece_rows_.push_back(screen_.RawRow());
    // The new row starts with the character under the new position.
    DrawCell((piece_rows_.size() - 1) * static_cast<std::size_t>(screen_.Columns()) -
             first_offset_);
  }
}

void LineEditor::DrawCell(std::size_t index) {
  const Place place = PlaceOfAddingRows(index);
  if (place.row >= 1) {  // a row scrolled off the top is gone
    screen_.PlaceCursor(place.row, place.column);
    screen_.WriteChar(index < line_.size() ? static_cast<std::uint8_t>(line_[index]) : ' ');
  }
  // A character in column 80 puts the cursor on the next row at once.
  if (place.column == screen_.Columns()) PlaceOfAddingRows(index + 1);
}

void LineEditor::DrawFrom(std::size_t index, std::size_t old_length) {
  const std::size_t end = std::max(line_.size(), old_length);
  for (std::size_t i = index; i < end; ++i) DrawCell(i);
}

void LineEditor::PlaceCursorAtEditPosition() {
  const Place place = PlaceOfAddingRows(position_);
  screen_.PlaceCursor(place.row, place.column);
}

bool LineEditor::TypeCharacter(std::uint8_t ch) {
  const bool overwrite = !insert_ && position_ < line_.size();
  if (!overwrite && line_.size() >= max_length_) {
    console_.Beep();
    cut_ = true;
    return false;
  }
  if (overwrite) {
    line_[position_] = static_cast<char>(ch);
    DrawCell(position_);
  } else {
    const std::size_t old_length = line_.size();
    line_.insert(line_.begin() + static_cast<std::ptrdiff_t>(position_), static_cast<char>(ch));
    DrawFrom(position_, old_length);
  }
  ++position_;
  return true;
}

void LineEditor::EnterTab() {
  // Blanks up to the next edit position that is a multiple of 8.
  do {
    if (!TypeCharacter(' ')) return;
  } while (position_ % 8 != 0);
}

void LineEditor::DeleteAt(std::size_t index) {
  if (index >= line_.size()) return;
  const std::size_t old_length = line_.size();
  line_.erase(index, 1);
  DrawFrom(index, old_length);
}

void LineEditor::Truncate(std::size_t length) {
  if (length >= line_.size()) return;
  const std::size_t old_length = line_.size();
  line_.resize(length);
  DrawFrom(length, old_length);
}

void LineEditor::WordLeft() {
  while (position_ > 0 && !IsWordCharacter(line_[position_ - 1])) --position_;
  while (position_ > 0 && IsWordCharacter(line_[position_ - 1])) --position_;
}

void LineEditor::WordRight() {
  while (position_ < line_.size() && IsWordCharacter(line_[position_])) ++position_;
  while (position_ < line_.size() && !IsWordCharacter(line_[position_])) ++position_;
}

void LineEditor::Break() {
  position_ = line_.size();
  PlaceCursorAtEditPosition();
  constexpr std::string_view kBreak = "*Break*";
  for (char c : kBreak) screen_.WriteChar(static_cast<std::uint8_t>(c));
  console_.EndAfterErrorLine(130, kBreak);
}

}  // namespace

ReadLineResult ReadLine(Console& console, const ReadLineOptions& options) {
  TextScreen& screen = console.Screen();
  // The prompt is a screen text like every other (UTF-8); the line is code page 437.
  std::string lead = Utf8ToCp437(options.prompt);
  if (options.question_mark) lead += "? ";
  // Tab enters blanks in the line.
  const TabReading reading_tab(console);
  // A paste is typed into the line, character by character.
  const PasteTyping typing_paste(console);
  for (;;) {
    for (char c : lead) screen.WriteChar(static_cast<std::uint8_t>(c));
    if (screen.LineFull()) {
      // The line starts on the next row, on a blank written there.
      screen.WriteChar(' ');
      screen.PlaceCursor(screen.RawRow(), 1);
    }
    LineEditor editor(console, options);
    if (!options.initial_text.empty())
      editor.Preset(options.initial_text, options.initial_position);
    std::string line = editor.Edit();
    const LineEnd end = editor.End();
    const bool cut = editor.Cut();
    if (end != LineEnd::Enter) {
      return {line, line.size(), end, cut, editor.NoCell(), editor.Position()};
    }
    if (options.new_line_after_enter) screen.NewLine();
    if (options.raw_line) return {line, line.size(), end, cut};
    if (std::optional<std::string> item = LineItem(line))
      return {std::move(*item), line.size(), end, cut};
    screen.NewLine();
    screen.PrintItem("Redo from start", PrintEnd::NewLine);
  }
}

std::optional<std::string> LineItem(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\n')) ++at;
  std::string_view item;
  if (at < line.size() && line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    const std::size_t end = close == std::string_view::npos ? line.size() : close;
    item = line.substr(at + 1, end - at - 1);
    at = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    const std::size_t comma = std::min(line.find(',', at), line.size());
    item = line.substr(at, comma - at);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    at = comma;
  }
  while (at < line.size() && line[at] == ' ') ++at;
  if (at < line.size()) return std::nullopt;
  return std::string(item);
}
