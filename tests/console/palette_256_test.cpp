#include "console/palette_256.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Palette256, TheSixteenPcColoursTakeTheirNearestFixedEntries) {
  // PC colour -> entry, and the entry's RGB against the VGA's.
  constexpr std::array<int, 16> kEntries = {
      16,   // black       000000 -> 000000
      19,   // blue        0000AA -> 0000AF
      34,   // green       00AA00 -> 00AF00
      37,   // cyan        00AAAA -> 00AFAF
      124,  // red         AA0000 -> AF0000
      127,  // magenta     AA00AA -> AF00AF
      130,  // brown       AA5500 -> AF5F00
      248,  // light grey  AAAAAA -> A8A8A8 (grey ramp)
      240,  // dark grey   555555 -> 585858 (grey ramp)
      63,   // light blue  5555FF -> 5F5FFF
      83,   // light green 55FF55 -> 5FFF5F
      87,   // light cyan  55FFFF -> 5FFFFF
      203,  // light red   FF5555 -> FF5F5F
      207,  // light mag.  FF55FF -> FF5FFF
      227,  // yellow      FFFF55 -> FFFF5F
      231,  // white       FFFFFF -> FFFFFF
  };
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(Palette256EntryOf(pc), kEntries[static_cast<std::size_t>(pc)]) << "PC colour " << pc;
  }
}

TEST(Palette256, EntriesAreXtermsCubeAndGreys) {
  struct Case {
    int index;
    std::uint32_t rgb;
  };
  for (const Case& c : {Case{16, 0x000000}, Case{17, 0x00005F}, Case{21, 0x0000FF},
                        Case{22, 0x005F00}, Case{52, 0x5F0000}, Case{130, 0xAF5F00},
                        Case{231, 0xFFFFFF}, Case{232, 0x080808}, Case{255, 0xEEEEEE}}) {
    EXPECT_EQ(Palette256Rgb(c.index), c.rgb) << c.index;
  }
  // Every entry is its own nearest, so no two entries are taken for one
  // another and none below 16 is ever chosen.
  for (int index = kFirstFixedEntry; index < 256; ++index) {
    EXPECT_EQ(NearestPalette256Entry(Palette256Rgb(index)), index);
  }
  // A grey between two ramp steps goes to the nearer one, not to the cube.
  EXPECT_EQ(NearestPalette256Entry(0x5A5A5A), 240);  // 58 is nearer than 5F (cube 59)
  EXPECT_EQ(NearestPalette256Entry(0x030303), 16);   // black is nearer than 080808
}

}  // namespace
