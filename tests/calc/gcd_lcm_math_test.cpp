#include "calc/gcd_lcm_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/number_field.h"

namespace {

TEST(GcdLcmMathTest, Results) {
  struct Case {
    double z1, z2;
    double ggt, kgv;
    Fraction reduced, common1, common2;
  };
  const Case cases[] = {
      {12, 18, 6, 36, {2, 3}, {3, 36}, {2, 36}},
      {18, 12, 6, 36, {3, 2}, {2, 36}, {3, 36}},
      {7, 7, 7, 7, {1, 1}, {1, 7}, {1, 7}},
      {1, 12345, 1, 12345, {1, 12345}, {12345, 12345}, {1, 12345}},
      // The kgV's product is exact in extended precision and rounded once,
      // after the division; in doubles it would end in ...754.
      {1616771328,
       1524196689,
       3,
       821425835002577664.0,
       {538923776, 508065563},
       {508065563, 821425835002577664.0},
       {538923776, 821425835002577664.0}},
      {1999999999,
       2000000000,
       1,
       3999999998e9,
       {1999999999, 2000000000},
       {2000000000, 3999999998e9},
       {1999999999, 3999999998e9}},
      // Negative entries: a positive ggT and kgV, the signs in the fractions.
      {-12, 18, 6, 36, {-2, 3}, {-3, 36}, {2, 36}},
      {-12, -18, 6, 36, {-2, -3}, {-3, 36}, {-2, 36}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.z1) + " " + std::to_string(c.z2));
    const GcdLcmResult r = GcdLcmOf(c.z1, c.z2);
    EXPECT_EQ(r.ggt, c.ggt);
    EXPECT_EQ(r.kgv, c.kgv);
    EXPECT_EQ(r.reduced.numerator, c.reduced.numerator);
    EXPECT_EQ(r.reduced.denominator, c.reduced.denominator);
    EXPECT_EQ(r.common1.numerator, c.common1.numerator);
    EXPECT_EQ(r.common1.denominator, c.common1.denominator);
    EXPECT_EQ(r.common2.numerator, c.common2.numerator);
    EXPECT_EQ(r.common2.denominator, c.common2.denominator);
  }
}

TEST(GcdLcmMathTest, EntryChecks) {
  struct Case {
    double z1, z2;
    GcdLcmFault fault;
  };
  // In this order: zero, rejected, range, whole number.
  const Case cases[] = {
      {12, 18, GcdLcmFault::None},
      {2e9, -2e9, GcdLcmFault::None},
      {-12, -18, GcdLcmFault::None},
      {0, 5e9, GcdLcmFault::Zero},
      {7, 0, GcdLcmFault::Zero},
      {INVALID_ENTRY, 0, GcdLcmFault::Zero},
      {0, 2.5, GcdLcmFault::Zero},
      {INVALID_ENTRY, 12, GcdLcmFault::Rejected},
      {2.5, INVALID_ENTRY, GcdLcmFault::Rejected},
      {2000000001, 5, GcdLcmFault::TooLarge},
      {5, -2000000001, GcdLcmFault::TooLarge},
      {2000000001, 2.5, GcdLcmFault::TooLarge},
      {-INFINITY, 3, GcdLcmFault::TooLarge},
      {2.5, 5, GcdLcmFault::NotWhole},
      {1.4, 2, GcdLcmFault::NotWhole},
      {0.3, 4, GcdLcmFault::NotWhole},
      {8, -0.5, GcdLcmFault::NotWhole},
      {12, 1999999999.5, GcdLcmFault::NotWhole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.z1) + " " + std::to_string(c.z2));
    EXPECT_EQ(CheckGcdLcmEntries(c.z1, c.z2), c.fault);
  }
}

}  // namespace
