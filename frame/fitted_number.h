// A number shown in a field that ends before the row does: it keeps every
// character and its row.
#pragma once

#include "console/exact_number.h"
#include "console/text_screen.h"

// Prints `value` at the cursor as PrintNumber does when its text and the
// trailing blank fit in the row and the text ends by `last_column`.
// Otherwise the number's text alone, without the trailing blank, moved one
// column left (onto the blank that stands before a number) when that makes
// it end by `last_column`: no character falls under what stands behind the
// field, and nothing moves to the next row.
void PrintFittedNumber(TextScreen& screen, const ExactNumber& value, int last_column, PrintEnd end);
