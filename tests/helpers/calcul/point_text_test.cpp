// The numbers of the graph's footer and the digits a refined point keeps.
#include "helpers/calcul/point_text.h"

#include <gtest/gtest.h>

#include <string>

#include "helpers/calcul/plot_refinement.h"

namespace {

TEST(PointText, FixedWhereItStaysShortElseTheDForm) {
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {0.0709134594504622, 15, ".0709134594504622"},
      {0.0709134594504622, 4, ".07091"},
      {-1.4142135623730951, 15, "-1.4142135623731"},  // trailing zero dropped
      {1.5707963267948966, 11, "1.5707963268"},
      {0.0000123456, 3, ".0000123"},
      {0.00000123456, 3, "1.23D-06"},
      {123456789012345.0, 15, "123456789012345"},
      {1e15, 15, "1D+15"},
      {9.99999, 3, "10"},  // rounding carries into a new digit
      {-2e-101, 15, "-2D-101"},
      {0.0, 15, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(PointText(c.value, c.digits), c.text) << c.value;
}

TEST(Known, KeepsTheDigitsTheWholeIntervalAgreesOn) {
  const struct {
    const char* low;
    const char* high;
    int digits;
    double value;
  } cases[] = {
      // Both ends of sqrt(2)'s neighbouring doubles: 14 digits agree.
      {"1.41421356237309492", "1.41421356237309515", 14, 1.4142135623731},
      {"1.4142135623730950488", "1.4142135623730950489", 15, 1.41421356237310},
      // Across a rounding boundary at the 15th digit (4.24264068711928|5).
      {"4.2426406871192849", "4.2426406871192851", 14, 4.2426406871193},
      // Rounding up carries through the nines.
      {"0.99999999999999999991", "1.00000000000000000001", 15, 1},
      // An interval that holds 0 is 0.
      {"-1e-30", "1e-29", 15, 0},
  };
  for (const auto& c : cases) {
    const KnownNumber known = Known(PreciseReal(c.low), PreciseReal(c.high), 15);
    EXPECT_EQ(known.digits, c.digits) << c.low;
    EXPECT_EQ(known.value, c.value) << c.low;
  }
}

}  // namespace
