// What the program that uses the terminal says and chooses there: the notice
// that stands in for a screen too wide for the terminal, and the colours of
// the marker that tells of rows out of view. The terminal layer keeps no
// words of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/viewport.h"

struct TerminalTexts {
  // The paragraphs of the notice for a screen of `needed` on a terminal of
  // `has` (UTF-8), in the screens' language (a BCP 47 tag, "de" until the
  // program tells another); each is wrapped at blanks to the terminal's
  // width. Without it the notice is blank.
  std::function<std::vector<std::string>(TerminalSize needed, TerminalSize has,
                                         std::string_view language)>
      too_small;
  // The colour attribute of the window's marker (black on light grey
  // unless the program chooses).
  std::uint8_t marker_attr = 0x70;
};
