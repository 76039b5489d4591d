// ggT and kgV of two entries, with the reduced fraction and the two unit
// fractions over the common denominator, in whole numbers.
#pragma once

#include <cstdint>

#include "console/exact_number.h"

struct Fraction {
  std::int64_t numerator = 0;
  std::int64_t denominator = 0;
};

struct GcdLcmResult {
  std::int64_t ggt = 0;
  std::int64_t kgv = 0;  // at most 4 x 10^18
  Fraction reduced;      // z1/z2 reduced by the ggT, in the order of entry
  Fraction common1;      // 1/z1 over the kgV
  Fraction common2;      // 1/z2 over the kgV
};

// Why two entries have no ggT and kgV, checked in this order.
enum class GcdLcmFault {
  None,
  Zero,      // an entry is exactly 0
  Rejected,  // the number field rejected an entry (INVALID_ENTRY)
  TooLarge,  // an entry lies beyond +/- 2 000 000 000
  NotWhole,  // an entry has a fractional part
};

GcdLcmFault CheckGcdLcmEntries(const ExactNumber& z1, const ExactNumber& z2);

// For entries that pass the check: nonzero whole numbers within the limit.
GcdLcmResult GcdLcmOf(std::int64_t z1, std::int64_t z2);
