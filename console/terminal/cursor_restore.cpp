/*
 * Turns the terminal's answers about its cursor into restoring bytes: GivenBack adjusts them by
 * UnansweredCursorFor's result, CursorRestore encodes them.
 */
#include "console/terminal/cursor_restore.h"

#include "console/terminal/pen_colours.h"

std::string CursorRestore(CursorDialect dialect, bool cursor_colour, const CursorAnswers& answers) {
  std::string out;
  if (dialect == CursorDialect::LinuxConsole) {
    out = "\x1b[?0c";
  } else {
    out = "\x1b[" + std::to_string(answers.style.value_or(0)) + " q";
  }
  if (cursor_colour) {
    out += kCursorColourReset;
    // Must follow the reset, which would otherwise undo this colour.
    if (answers.colour) out += "\x1b]12;" + *answers.colour + "\a";
  }
  return out;
}

UnansweredCursor UnansweredCursorFor(std::string_view term) {
  // Matches by prefix, so rxvt-unicode-256color counts too.
  if (term.substr(0, 4) == "rxvt") return {false, 2};
  return {};
}

CursorAnswers GivenBack(CursorAnswers answers, const UnansweredCursor& unanswered) {
  if (!answers.style) answers.style = unanswered.style;
  // Without a colour, CursorRestore sends at most the reset.
  if (unanswered.colour_reset) answers.colour.reset();
  return answers;
}
