/*
 * Builds 80-column footer bars from groups, each a start column with its hints, and compares them
 * with rows written out by hand. The bars come back in CP437, so they are turned into UTF-8 before
 * the comparison.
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
  // A group's column counts from 1: column 17 follows 16 blanks, the 17 cells of the German quit
  // hint end in column 33, and 47 blanks fill the row.
  const Case cases[] = {
      {FooterBar({}), Blanks(80)},
      {FooterBar({{17, {kQuitHint.german}}}), Blanks(16) + "│ Beenden: Esc  │" + Blanks(47)},
      // Hints of one group share the border between them.
      {FooterBar({{3, {kPagingHint.german, kQuitHint.german}}}),
       "  │ ↑ ↓ Bild↑ Bild↓ Pos1 Ende: blättern  │ Beenden: Esc  │" + Blanks(22)},
      {FooterBar({{7, {kNewCalculationHint.german}}, {50, {kQuitHint.german}}}),
       Blanks(6) + "│ Neue Berechnung: beliebige Taste │" + Blanks(7) + "│ Beenden: Esc  │" +
           Blanks(14)},
      {FooterBar({{7, {kNewCalculationHint.english}}, {50, {kQuitHint.english}}}),
       Blanks(6) + "│ New calculation: any key │" + Blanks(15) + "│ Quit: Esc  │" + Blanks(17)},
      {FooterBar({{3, {kPagingHint.english, kSearchHint.english, kViewerQuitHint.english}}}),
       "  │ ↑ ↓ PgUp PgDn Home End: scroll  │ Search: / n N  │ Quit: Esc q  │" + Blanks(11)},
      // A group running past column 80 is cut there.
      {FooterBar({{70, {kContinueHint.german}}}), Blanks(69) + "│ Weiter: b"},
  };
  for (const Case& c : cases) {
    // Width is measured on the CP437 bytes, one per cell; in UTF-8 a border alone takes three.
    EXPECT_EQ(c.bar.size(), 80u) << c.expected;
    EXPECT_EQ(Cp437ToUtf8(c.bar), c.expected);
  }
}

}  // namespace
