// Typed text -> number.
#pragma once

#include <string_view>

#include "console/exact_number.h"

// Reads a number from the start of a typed text (code page 437 bytes): an
// &H/&O integer or a decimal number; text that is no number gives 0.
double TextToNumber(std::string_view text);
// The same reading, held exactly: the decimal value of the first 18
// significant digits and the exponent (an infinity beyond the double range,
// 0 closer to 0 than the smallest double), or the &H/&O integer.
ExactNumber TextToExactNumber(std::string_view text);
