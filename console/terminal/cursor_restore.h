// The cursor the terminal had before the program: its style and colour
// given back exactly as the terminal told them, where it told them.
#pragma once

#include <string>
#include <string_view>

#include "console/terminal/terminal_replies.h"
#include "console/terminal/terminal_writer.h"

// The bytes that give the terminal its own cursor back: the answered
// DECSCUSR style, else the default style (0); where the cursor colour may
// have been set (`cursor_colour`), OSC 112 and then the answered colour, for
// terminals that ignore OSC 112. The Linux console has its own shape reset.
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

// The answers with what the terminal has of its own where it did not answer.
CursorAnswers WithUnanswered(CursorAnswers answers, const UnansweredCursor& unanswered);
