// Typed text -> number.
#pragma once

#include <string_view>

// Reads a number from the start of a typed text (code page 437 bytes): an
// &H/&O integer or a decimal number; text that is no number gives 0.
double TextToNumber(std::string_view text);
