// The edited line input through which every number is typed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class Console;

// Reads one edited line at the cursor and returns its text item; an invalid
// line is answered with "Redo from start" and read again.
std::string ReadLine(Console& console, std::string_view prompt, bool question_mark,
                     bool new_line_after_enter);

// The text item of a typed line, or nothing when the line is invalid.
std::optional<std::string> LineItem(std::string_view line);
