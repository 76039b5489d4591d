/*
 * Turns UTF-8 into code points and back. DecodeUtf8 picks the length and the allowed second byte
 * from the lead byte, then folds in six bits per following byte; Utf8Length steps through a text
 * by the lengths it reports.
 */
#include "console/utf8.h"

#include <cstdint>

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[at + k]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  // The range of the second byte; the narrower ones rule out the overlong
  // forms, the surrogates and what lies beyond U+10FFFF.
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {std::nullopt, 1};  // a continuation byte, C0, C1 or F5 to FF
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= text.size()) return {std::nullopt, k};
    const std::uint8_t next = byte(k);
    const bool fits = k == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
    // The byte that fails is left out of the length, so it is decoded afresh: E2 28 gives a broken
    // sequence of 1 byte, then the character 28.
    if (!fits) return {std::nullopt, k};
    // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  return {cp, length};
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  // The loop ends because a length is at least 1, even for a broken sequence.
  for (std::size_t at = 0; at < text.size(); at += DecodeUtf8(text, at).length) ++count;
  return count;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC splits into 0x2, 0x02 and 0x2C, giving E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
