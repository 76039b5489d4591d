// The edited line input through which every number is typed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Console;

// Reads one edited line at the cursor and returns its text item; an invalid
// line is answered with "Redo from start" and read again. `typed_length`,
// when given, receives the length of the whole line as typed (blanks and
// quotes included), which can be longer than the item.
std::string ReadLine(Console& console, std::string_view prompt, bool question_mark,
                     bool new_line_after_enter, std::size_t* typed_length = nullptr);

// The text item of a typed line, or nothing when the line is invalid.
std::optional<std::string> LineItem(std::string_view line);
