// PC colours as a terminal takes them: SGR parameters for the pen, in the
// VGA's RGB values where the terminal shows direct colour, as the nearest
// fixed entries of the 256-colour palette where it has those, and as the 16
// ANSI colours elsewhere; and the cursor's colour (OSC 12).
#pragma once

#include <string>

#include "console/terminal/terminal_caps.h"

// Appends the SGR parameters of PC colour `pc` (0-15) as the foreground to
// `params`, after a ';' when `params` is not empty.
void AppendForeground(std::string& params, int pc, ColourMode mode);
// The same for the background (0-7).
void AppendBackground(std::string& params, int pc, ColourMode mode);

// OSC 12: the cursor in the VGA colour of PC colour `pc`.
std::string CursorColourSequence(int pc);
// OSC 112: the terminal's own cursor colour again.
inline constexpr const char* kCursorColourReset = "\x1b]112\a";
