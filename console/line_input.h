// The edited line input through which every number is typed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Console;

// How ReadLine prompts and ends.
struct ReadLineOptions {
  std::string_view prompt;     // a screen text (UTF-8), written before the line
  bool question_mark = false;  // "? " after the prompt
  bool new_line_after_enter = false;
};

struct ReadLineResult {
  std::string item;  // the line's text item (code page 437)
  // The length of the whole line as typed, blanks and quotes included,
  // which can be longer than the item.
  std::size_t typed_length = 0;
};

// Reads one edited line at the cursor and returns its text item; an invalid
// line is answered with "Redo from start" and read again.
ReadLineResult ReadLine(Console& console, const ReadLineOptions& options);

// The text item of a typed line, or nothing when the line is invalid.
std::optional<std::string> LineItem(std::string_view line);
