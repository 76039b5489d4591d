/*
 * Builds bars from groups of a start column and hints, and compares each with a row pieced
 * together by hand.
 */
#include "frame/footer_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"

namespace {

std::string Blanks(std::size_t n) {
  return std::string(n, ' ');
}

TEST(FooterBar, GroupsStandAtTheirColumnsInARowOfBlanks) {
  struct Case {
    std::string bar;
    std::string expected;
  };
  // Blanks fill each bar up to 80 cells: the quit hint, 17 cells from column 17, needs 16 before
  // it and 47 behind.
  const Case cases[] = {
      {FooterBar({}), Blanks(80)},
      {FooterBar({{17, {kQuitHint}}}), Blanks(16) + "│ Beenden: Esc  │" + Blanks(47)},
      // Hints of one group share the border between them.
      {FooterBar({{3, {kPagingHint, kQuitHint}}}),
       "  │ ↑ ↓ Bild↑ Bild↓ Pos1 Ende: blättern  │ Beenden: Esc  │" + Blanks(22)},
      {FooterBar({{7, {kNewCalculationHint}}, {50, {kQuitHint}}}),
       Blanks(6) + "│ Neue Berechnung: beliebige Taste │" + Blanks(7) + "│ Beenden: Esc  │" +
           Blanks(14)},
      // A group running past column 80 is cut there.
      {FooterBar({{70, {kContinueHint}}}), Blanks(69) + "│ Weiter: b"},
  };
  for (const Case& c : cases) {
    // Measured before the conversion, while a cell is one byte; in UTF-8 a border takes three.
    EXPECT_EQ(c.bar.size(), 80u) << c.expected;
    EXPECT_EQ(Cp437ToUtf8(c.bar), c.expected);
  }
}

}  // namespace
