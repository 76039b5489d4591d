// The byte fold of the search's quick look: the capitals of Latin-1 meet
// their small forms both ways, in a short text (the byte-wise search) and
// in a long one (sixteen places at a time).
#include "helpers/list/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ByteScan, FoldedBytesFindLatin1CapitalsAndSmallFormsAlike) {
  const struct {
    std::string pattern;  // UTF-8, as the file holds it
    std::string text;
    std::size_t at;
  } cases[] = {
      {"ä", "xÄrger", 1},
      {"Ä", "xärger", 1},
      {"ö", "Öl", 0},
      {"Ö", "öl", 0},
      {"über öl", "ÜBER ÖL", 0},
      {"ü", "xyÜ", 2},
      {"Ü", "xyü", 2},
      {"é", "CAFÉ", 3},
      {"à", "À", 0},
      {"þ", "Þ", 0},
      {"ß", "ß", 0},
      {"ö", "o\xcc\x88", std::string::npos},
      {"ü", "Ö", std::string::npos},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + " in " + c.text);
    const FoldedBytes pattern(c.pattern);
    EXPECT_EQ(pattern.Find(c.text), c.at);
    const std::string pad(37, 'x');
    const std::size_t padded_at = c.at == std::string::npos ? c.at : c.at + pad.size();
    EXPECT_EQ(pattern.Find(pad + c.text + std::string(20, 'y')), padded_at) << "long text";
  }
}

}  // namespace
