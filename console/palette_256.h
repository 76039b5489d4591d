// The 256-colour palette's entries 16-255 (xterm's defaults, which themes
// leave alone: a 6 x 6 x 6 cube and a ramp of 24 greys), and the entry that
// stands nearest to each PC colour.
#pragma once

#include <cstdint>

// The first entry after the 16 colours a theme repaints.
inline constexpr int kFirstFixedEntry = 16;

// The RGB value (0xRRGGBB) of palette entry `index` (16-255).
std::uint32_t Palette256Rgb(int index);

// The entry among 16-255 nearest to `rgb` (0xRRGGBB): the smallest distance
// in CIELAB (CIE 1976 delta E, D65 white), which follows what the eye sees
// more closely than a distance in RGB, whose steps are not equally visible.
// The first of equally near entries.
int NearestPalette256Entry(std::uint32_t rgb);

// The entry nearest to the VGA colour of PC colour `pc` (0-15).
int Palette256EntryOf(int pc);
