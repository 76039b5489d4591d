// The numeric entry field through which every number is read.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/exact_number.h"
#include "console/float_text.h"

class Console;

// Delivered for an entry that ran over the end of its row: the double
// nearest to 1.79769E+308 (not the largest double).
inline const double INVALID_ENTRY = DoubleOfBits(0x7FEFFFFC57CA82AE);

// Whether a field delivered INVALID_ENTRY: the exact value of that double,
// which no typed number of 18 digits can have.
bool IsInvalidEntry(const ExactNumber& value);

// Prints `prompt` at `column` of the current row, reads a number in yellow on
// blue with the comma key swallowed, and shows it back in place: the exact
// value of what was typed, or INVALID_ENTRY. The number shown back keeps to
// the cells up to `last_column` (PrintFittedNumber).
ExactNumber NumberField(Console& console, std::int16_t column, std::string_view prompt,
                        std::int16_t last_column = 80);
