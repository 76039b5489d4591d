// Failure messages show an exact number as the number format writes it.
#pragma once

#include <ostream>

#include "console/exact_number.h"
#include "console/number_format.h"

inline void PrintTo(const ExactNumber& value, std::ostream* out) {
  *out << FormatNumber(value);
}
