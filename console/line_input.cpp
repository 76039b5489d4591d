// The edited line input through which every number is typed.
#include "console/line_input.h"

#include "console/console.h"

std::string ReadLine(Console& console, std::string_view prompt, bool question_mark,
                     bool new_line_after_enter) {
  (void)console;
  (void)prompt;
  (void)question_mark;
  (void)new_line_after_enter;
  return {};
}

std::optional<std::string> LineItem(std::string_view line) {
  (void)line;
  return std::string(line);
}
