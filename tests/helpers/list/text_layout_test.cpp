// Laying out a UTF-8 text for 80 columns: tabs, glyphs, invalid UTF-8, wrapping.
#include "helpers/list/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

using Rows = std::vector<std::string>;

TEST(DisplayLine, TabsGlyphsAndInvalidUtf8) {
  struct Case {
    const char* utf8;
    const char* expected;  // UTF-8 of the code page 437 result
  };
  const Case cases[] = {
      {"a\tb", "a       b"},
      {"\tx", "        x"},
      {"1234567\tx", "1234567 x"},
      {"12345678\tx", "12345678        x"},
      {"a\t\tb", "a               b"},
      {"Größe ½ π", "Größe ½ π"},  // characters with a glyph
      {"10 € ✓ 日", "10 ? ? ?"},   // characters without one
      {"a\x01"
       "b\x7F"
       "c",
       "a?b?c"},  // control characters
      {"\xFF"
       "x",
       "?x"},                        // a byte that opens nothing
      {"\xC3", "?"},                 // cut off at the end
      {"\xE2\x82x", "?x"},           // cut off inside: one '?' for the broken part
      {"\xC0\xAF", "??"},            // overlong
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
      {"\x80\xBF", "??"},            // stray continuation bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUtf8(DisplayLine(c.utf8)), c.expected) << c.utf8;
  }
}

TEST(WrapLine, BreaksAtTheLastBlankOrAfter80Columns) {
  const std::string a79(79, 'a'), a80(80, 'a'), b10(10, 'b');
  struct Case {
    std::string line;
    Rows rows;
  };
  const Case cases[] = {
      {a80, {a80}},
      {"", {""}},
      // A blank in column 81 still leaves a full row.
      {a80 + " " + b10, {a80, b10}},
      // The last blank before column 81, not the first.
      {"one two " + std::string(70, 'c') + " three", {"one two " + std::string(70, 'c'), "three"}},
      // No blank: cut after column 80, as often as needed.
      {std::string(170, 'x'), {std::string(80, 'x'), std::string(80, 'x'), std::string(10, 'x')}},
      // Leading blanks are no place to break.
      {"   " + std::string(90, 'y'), {"   " + std::string(77, 'y'), std::string(13, 'y')}},
      // The blanks at a break go; a line of only trailing blanks opens no row.
      {a79 + "    " + b10, {a79, b10}},
      {a80 + std::string(5, ' '), {a80}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapLine(c.line, 80), c.rows) << c.line;
  }
}

TEST(LayoutText, LinesEndsAndByteOrderMark) {
  EXPECT_EQ(LayoutText("", 80), Rows{});
  EXPECT_EQ(LayoutText("\xEF\xBB\xBFone\r\ntwo\n", 80), (Rows{"one", "two"}));
  EXPECT_EQ(LayoutText("one\n\nthree", 80), (Rows{"one", "", "three"}));
  EXPECT_EQ(LayoutText("\n", 80), Rows{""});
}

}  // namespace
