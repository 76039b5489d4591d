// Code page 437: the byte set of the screen model, and its Unicode glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/utf8.h"

// The glyph shown for a cell byte; codes 1-31 and 127 are the graphic glyphs, 0 a blank.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The code page 437 byte for a Unicode character, if it has one.
// Accepts a few alternative readings of the same glyphs (e.g. U+25B6 for 0x10).
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);

// Converts a UTF-8 text into code page 437 bytes. Characters without a code
// and broken sequences (each as a whole) become '?'; `lossless`, when given,
// tells whether that never happened.
std::string Utf8ToCp437(std::string_view utf8, bool* lossless = nullptr);

// The UTF-8 text of a code page 437 byte string (for terminals and tests).
std::string Cp437ToUtf8(std::string_view cp437);
