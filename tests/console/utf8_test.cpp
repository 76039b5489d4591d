// The one UTF-8 decoder: valid forms, and how far each broken one reaches.
#include "console/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

// Decodes the whole text: code points, with 0xFFFFFFFF for a broken
// sequence, and the length of each.
struct Decoded {
  // Runs in step with lengths: entry i of both vectors describes the same decoded sequence.
  std::vector<char32_t> code_points;
  std::vector<std::size_t> lengths;
  bool operator==(const Decoded&) const = default;
};

// Lies far above 0x10FFFF, the highest code point, so it cannot be mistaken for a decoded
// character.
constexpr char32_t kBroken = 0xFFFFFFFF;

// Steps on by the length the decoder reports, for broken sequences too. That length must be at
// least 1, or the loop would never end.
Decoded DecodeAll(std::string_view text) {
  Decoded decoded;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    decoded.code_points.push_back(c.code_point.value_or(kBroken));
    decoded.lengths.push_back(c.length);
    at += c.length;
  }
  return decoded;
}

// A broken sequence reaches as far as its bytes could still begin a valid form. E2 82 is such a
// beginning, so both bytes count as one error. After E0 an 80 is not allowed, so E0 80 AF gives
// three errors of one byte each.
TEST(DecodeUtf8, ValidOverlongSurrogateCutOffAndOutOfRangeForms) {
  const struct {
    const char* what;
    std::string bytes;
    Decoded decoded;
  } cases[] = {
      {"ASCII and NUL", std::string("a\0", 2), {{U'a', 0}, {1, 1}}},
      {"two bytes, lowest and highest", "\xC2\x80\xDF\xBF", {{0x80, 0x7FF}, {2, 2}}},
      {"three bytes", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF", {{0x800, 0x20AC, 0xFFFF}, {3, 3, 3}}},
      {"around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", {{0xD7FF, 0xE000}, {3, 3}}},
      {"four bytes, lowest and highest",
       "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       {{0x10000, 0x10FFFF}, {4, 4}}},
      {"overlong slash in two bytes", "\xC0\xAF", {{kBroken, kBroken}, {1, 1}}},
      {"overlong in two bytes, C1", "\xC1\xBF", {{kBroken, kBroken}, {1, 1}}},
      {"overlong in three bytes", "\xE0\x80\xAF", {{kBroken, kBroken, kBroken}, {1, 1, 1}}},
      {"overlong in four bytes",
       "\xF0\x8F\xBF\xBF",
       {{kBroken, kBroken, kBroken, kBroken}, {1, 1, 1, 1}}},
      {"surrogate", "\xED\xA0\x80", {{kBroken, kBroken, kBroken}, {1, 1, 1}}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {{kBroken, kBroken, kBroken, kBroken}, {1, 1, 1, 1}}},
      {"lead bytes F5 to FF", "\xF5\xFF", {{kBroken, kBroken}, {1, 1}}},
      {"stray continuation bytes", "\x80\xBF", {{kBroken, kBroken}, {1, 1}}},
      {"cut off at the end", "\xE2\x82", {{kBroken}, {2}}},
      {"cut off by the next character",
       "\xF0\x9F\x98"
       "a",
       {{kBroken, U'a'}, {3, 1}}},
      {"cut off by a new lead byte", "\xC3\xC3\xA4", {{kBroken, 0xE4}, {1, 2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeAll(c.bytes), c.decoded) << c.what;
    // The length counts a broken sequence as one character, so it must agree with the number of
    // decoded entries.
    EXPECT_EQ(Utf8Length(c.bytes), c.decoded.code_points.size()) << c.what;
  }
}

TEST(DecodeUtf8, EveryCodePointComesBackAsItWasEncoded) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Surrogates have no valid UTF-8 form and the decoder rejects them, so they cannot make the
    // round trip.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string bytes;
    AppendUtf8(bytes, cp);
    const Utf8Char decoded = DecodeUtf8(bytes, 0);
    // ASSERT stops at the first mismatch; EXPECT could report over a million of them.
    ASSERT_EQ(decoded.code_point, cp);
    ASSERT_EQ(decoded.length, bytes.size());
  }
}

TEST(Utf8ToCp437, TakesWhatTheDecoderTakesAndMarksTheRest) {
  const struct {
    std::string utf8;
    std::string cp437;
    bool lossless;
  } cases[] = {
      {"Größe",
       "Gr\x94\xE1"
       "e",
       true},
      {"\xC0\xAF", "??", false},  // overlong '/' is no slash
      {"\xE2\x82x", "?x", false},
      {"\xED\xA0\x80", "???", false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected value, so the check fails if the call leaves the flag
    // unwritten.
    bool lossless = !c.lossless;
    EXPECT_EQ(Utf8ToCp437(c.utf8, &lossless), c.cp437) << c.utf8;
    EXPECT_EQ(lossless, c.lossless) << c.utf8;
  }
}

}  // namespace
