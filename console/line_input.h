// The edited line input through which every number is typed.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class Console;
struct Key;

// How ReadLine prompts and ends. The defaults are those of the number entry.
struct ReadLineOptions {
  std::string_view prompt = {};  // a screen text (UTF-8), written before the line
  bool question_mark = false;    // "? " after the prompt
  bool new_line_after_enter = false;
  // The whole line as typed is the result: no text item is taken from it,
  // so no line is invalid and "Redo from start" never appears.
  bool raw_line = false;
  // Up, Down and Esc end the line and are reported in ReadLineResult::end,
  // instead of the beep (Up, Down) and the clearing of the line (Esc).
  bool up_down_esc_to_caller = false;
  // The line starts with this text (code page 437), the edit position behind
  // it or at initial_position where that is given.
  std::string_view initial_text = {};
  std::optional<std::size_t> initial_position = std::nullopt;
  // Characters the line can hold; further ones are refused with a beep.
  std::size_t max_length = 255;
  // Sees each key before the line does (a resize aside); true when it took
  // the key, which the line then never gets. What it draws stays clear of
  // the line's row, and it leaves the line's colours set.
  std::function<bool(const Key&)> take_key = {};
  // A character without a code page 437 cell (³, €) is refused with a beep;
  // with this, the text it returns (code page 437) is typed in its place, and
  // where that is empty the line ends with LineEnd::NoCell.
  std::string_view (*no_cell_text)(char32_t code_point) = nullptr;
};

// The key that ended the line. Resize: the window took a new size, for a
// program that follows it (the screen is cleared; the line as typed so far
// is the result, to be read on where the program draws it anew).
// NoCell: a character without a cell that no_cell_text has no text for.
enum class LineEnd { Enter, Up, Down, Esc, Resize, NoCell };

struct ReadLineResult {
  std::string item;  // the line's text item (code page 437); the whole line when raw
  // The length of the whole line as typed, blanks and quotes included,
  // which can be longer than the item.
  std::size_t typed_length = 0;
  LineEnd end = LineEnd::Enter;
  // Characters were refused because the line was full (typed, pasted, or an
  // initial text that was too long): the line is not all that was meant.
  bool cut = false;
  char32_t no_cell = 0;  // the character that ended the line with LineEnd::NoCell
  // The edit position in the line when a key other than Enter ended it.
  std::size_t position = 0;
};

// Reads one edited line at the cursor and returns its text item; an invalid
// line is answered with "Redo from start" and read again.
ReadLineResult ReadLine(Console& console, const ReadLineOptions& options);

// The text item of a typed line, or nothing when the line is invalid.
std::optional<std::string> LineItem(std::string_view line);
