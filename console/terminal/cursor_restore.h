// The cursor the terminal had before the program: its style and colour
// given back exactly as the terminal told them, where it told them.
#pragma once

#include <string>

#include "console/terminal/terminal_replies.h"
#include "console/terminal/terminal_writer.h"

// The bytes that give the terminal its own cursor back: the answered
// DECSCUSR style, else the default style (0); where the cursor colour may
// have been set (`cursor_colour`), OSC 112 and then the answered colour, for
// terminals that ignore OSC 112. The Linux console has its own shape reset.
std::string CursorRestore(CursorDialect dialect, bool cursor_colour, const CursorAnswers& answers);
