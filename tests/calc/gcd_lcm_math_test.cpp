/*
 * Checks the arithmetic behind ggT and kgV without a screen. One table feeds whole numbers to
 * GcdLcmOf and compares every part of the result; the other feeds typed texts, converted to exact
 * numbers, to CheckGcdLcmEntries and compares the fault. The cases sit at the edges: signs, the
 * limit of 2 000 000 000, and values a double would round.
 */
#include "calc/gcd_lcm_math.h"

#include <gtest/gtest.h>

#include <string>

#include "console/number_conversion.h"
#include "frame/number_field.h"

namespace {

TEST(GcdLcmMathTest, Results) {
  struct Case {
    std::int64_t z1, z2;
    std::int64_t ggt, kgv;
    Fraction reduced, common1, common2;
  };
  // For 12 and 18: ggT 6, kgV 12 * 18 / 6 = 36, reduced 12/18 = 2/3. The unit fractions share the
  // kgV as denominator, 1/12 = 3/36 and 1/18 = 2/36, so their numerators are the reduced pair
  // crosswise. The odd kgV 9007199326062755 lies above 2^53, where a double holds no odd number.
  const Case cases[] = {
      {12, 18, 6, 36, {2, 3}, {3, 36}, {2, 36}},
      {18, 12, 6, 36, {3, 2}, {2, 36}, {3, 36}},
      {7, 7, 7, 7, {1, 1}, {1, 7}, {1, 7}},
      {1, 12345, 1, 12345, {1, 12345}, {12345, 12345}, {1, 12345}},
      {1616771328,
       1524196689,
       3,
       821425835002577664,
       {538923776, 508065563},
       {508065563, 821425835002577664},
       {538923776, 821425835002577664}},
      {1999999999,
       2000000000,
       1,
       3999999998000000000,
       {1999999999, 2000000000},
       {2000000000, 3999999998000000000},
       {1999999999, 3999999998000000000}},
      // Binary doubles gave 1/94906267 = 94906265.00000001 / 9007199326062756.
      {94906267,
       94906265,
       1,
       9007199326062755,
       {94906267, 94906265},
       {94906265, 9007199326062755},
       {94906267, 9007199326062755}},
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

// Pairs with two faults fix the order of the checks: 0 with 5E9 is Zero, not TooLarge, and
// 2000000001 with 2.5 is TooLarge, not NotWhole.
TEST(GcdLcmMathTest, EntryChecks) {
  constexpr const char* kRejected = "";
  struct Case {
    const char* z1;
    const char* z2;
    GcdLcmFault fault;
  };
  // The kRejected marker becomes INVALID_ENTRY; other texts are parsed exactly. That matters for
  // 2000000000.00000001, which as a double would be 2000000000 and pass the range check.
  const auto entry = [](const char* typed) {
    return *typed == '\0' ? ExactNumber::FromDouble(INVALID_ENTRY) : TextToExactNumber(typed);
  };
  // In this order: zero, rejected, range, whole number; on the exact values.
  const Case cases[] = {
      {"12", "18", GcdLcmFault::None},
      {"2E9", "-2E9", GcdLcmFault::None},
      {"-12", "-18", GcdLcmFault::None},
      {"1.2E1", "&H12", GcdLcmFault::None},
      {"0", "5E9", GcdLcmFault::Zero},
      {"7", "0", GcdLcmFault::Zero},
      {kRejected, "0", GcdLcmFault::Zero},
      {"0", "2.5", GcdLcmFault::Zero},
      {kRejected, "12", GcdLcmFault::Rejected},
      {"2.5", kRejected, GcdLcmFault::Rejected},
      {"2000000001", "5", GcdLcmFault::TooLarge},
      {"5", "-2000000001", GcdLcmFault::TooLarge},
      {"2000000000.00000001", "5", GcdLcmFault::TooLarge},
      {"2000000001", "2.5", GcdLcmFault::TooLarge},
      {"-1E400", "3", GcdLcmFault::TooLarge},
      {"1.79769E308", "3", GcdLcmFault::TooLarge},
      {"2.5", "5", GcdLcmFault::NotWhole},
      {"1.4", "2", GcdLcmFault::NotWhole},
      {".3", "4", GcdLcmFault::NotWhole},
      {"8", "-.5", GcdLcmFault::NotWhole},
      {"12", "1999999999.5", GcdLcmFault::NotWhole},
      {"12", "18.0000000000000001", GcdLcmFault::NotWhole},  // 18 as a double
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.z1) + " " + c.z2);
    EXPECT_EQ(CheckGcdLcmEntries(entry(c.z1), entry(c.z2)), c.fault);
  }
}

}  // namespace
