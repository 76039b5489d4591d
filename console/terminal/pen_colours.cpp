/*
 * Turns PC colour numbers into terminal colour text, keeping no state between calls. The append
 * functions extend the caller's parameter list without the CSI or the final "m", so both pens fit
 * in one sequence, while the cursor colour comes back as a complete sequence.
 */
#include "console/terminal/pen_colours.h"

#include <array>
#include <cstdio>

#include "console/palette_256.h"
#include "console/vga_colours.h"

namespace {

// PC colour order (blue first) to ANSI order (red first): bits 0 and 2 swap.
constexpr std::array<int, 8> kAnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7};

void Separate(std::string& params) {
  // A leading ';' would make an empty first parameter, which SGR reads as 0, a reset.
  if (!params.empty()) params += ';';
}

// "2;R;G;B" after the 38 or 48 that selects foreground or background.
void AppendRgb(std::string& params, int pc) {
  const std::uint32_t rgb = kVgaColours[static_cast<std::size_t>(pc & 15)];
  params += ";2;";
  params += std::to_string(rgb >> 16);
  params += ';';
  params += std::to_string((rgb >> 8) & 0xFF);
  params += ';';
  params += std::to_string(rgb & 0xFF);
}

}  // namespace

void AppendForeground(std::string& params, int pc, ColourMode mode) {
  Separate(params);
  if (mode == ColourMode::Direct) {
    params += "38";
    AppendRgb(params, pc);
  } else if (mode == ColourMode::Palette256) {
    params += "38;5;";
    params += std::to_string(Palette256EntryOf(pc));
  } else {
    // Bit 3 picks the bright range: 12 gives 90 + kAnsiIndex[4] = 91, while 4 gives 31.
    params += std::to_string((pc >= 8 ? 90 : 30) + kAnsiIndex[static_cast<std::size_t>(pc & 7)]);
  }
}

void AppendBackground(std::string& params, int pc, ColourMode mode) {
  Separate(params);
  if (mode == ColourMode::Direct) {
    params += "48";
    // Bit 3 is dropped, so 12 paints the background of 4.
    AppendRgb(params, pc & 7);
  } else if (mode == ColourMode::Palette256) {
    params += "48;5;";
    params += std::to_string(Palette256EntryOf(pc & 7));
  } else {
    params += std::to_string(40 + kAnsiIndex[static_cast<std::size_t>(pc & 7)]);
  }
}

std::string CursorColourSequence(int pc) {
  char text[24];
  std::snprintf(text, sizeof text, "\x1b]12;#%06X\a",
                static_cast<unsigned>(kVgaColours[static_cast<std::size_t>(pc & 15)]));
  return text;
}
