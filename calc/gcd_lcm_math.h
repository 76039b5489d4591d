// ggT and kgV of two entries, with the reduced fraction and the two unit
// fractions over the common denominator.
#pragma once

struct Fraction {
  double numerator = 0;
  double denominator = 0;
};

struct GcdLcmResult {
  double ggt = 0;
  double kgv = 0;
  Fraction reduced;  // z1/z2 reduced by the ggT, in the order of entry
  Fraction common1;  // 1/z1 over the kgV
  Fraction common2;  // 1/z2 over the kgV
};

// Why two entries have no ggT and kgV, checked in this order.
enum class GcdLcmFault {
  None,
  Zero,      // an entry is exactly 0
  Rejected,  // the number field rejected an entry (INVALID_ENTRY)
  TooLarge,  // an entry lies beyond +/- 2 000 000 000
  NotWhole,  // an entry has a fractional part
};

GcdLcmFault CheckGcdLcmEntries(double z1, double z2);

// For entries that pass the check: nonzero whole numbers within the limit.
GcdLcmResult GcdLcmOf(double z1, double z2);
