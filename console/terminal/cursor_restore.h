// The cursor the terminal had before the program: its style and colour
// given back exactly as the terminal told them, where it told them.
#pragma once

#include <string>
#include <string_view>

#include "console/terminal/terminal_replies.h"
#include "console/terminal/terminal_writer.h"

// The bytes that give the terminal its own cursor back: the DECSCUSR style
// of `answers`, else the default style (0); where the cursor colour may
// have been set (`cursor_colour`), OSC 112 and then the colour of `answers`,
// if any, for terminals that ignore OSC 112. The Linux console has its own
// shape reset.
std::string CursorRestore(CursorDialect dialect, bool cursor_colour, const CursorAnswers& answers);

// What a terminal that does not answer has of its own, by its type's name.
struct UnansweredCursor {
  // OSC 112 gives it its own cursor colour back; where it does not (rxvt-unicode),
  // the cursor colour is set only once the terminal told its own.
  bool colour_reset = true;
  // The DECSCUSR style that is its own: 0 (the default) turns rxvt-unicode's
  // steady block into a blinking one, so it gets its steady block (2) back.
  std::optional<int> style;
};
UnansweredCursor UnansweredCursorFor(std::string_view term);

// What goes back at the end: the answered style, else the terminal's own;
// the answered colour only where OSC 112 does not give it back (alacritty
// answers black for a cursor it draws in its own grey).
CursorAnswers GivenBack(CursorAnswers answers, const UnansweredCursor& unanswered);
