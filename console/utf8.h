// UTF-8, strictly: only the shortest form of each character, no surrogates,
// nothing beyond U+10FFFF. The one decoder of texts and files; the key
// decoder reads the keyboard's byte stream itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct Utf8Char {
  std::optional<char32_t> code_point;  // nullopt for a broken sequence
  std::size_t length;                  // the bytes it takes, at least 1
};

// The character that starts at `text[at]` (at < text.size()). A broken
// sequence (a stray continuation byte, a byte that opens nothing, an
// overlong form, a surrogate, a value beyond U+10FFFF, a cut-off ending)
// takes the bytes that could still have begun a valid character, at least
// one, so decoding goes on right after it.
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

// The characters of `text`, each broken sequence counted as one.
std::size_t Utf8Length(std::string_view text);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t code_point);
