#include "calc/gcd_lcm.h"

#include <gtest/gtest.h>

#include "support/screen_dump.h"

namespace {

using Rows = std::vector<std::string>;

const std::string kIndent(37, ' ');  // the unit-fraction lines start at column 38
const std::string kGgt = " Der größte gemeinsame Teiler ist  : ";
const std::string kFraction = " Der gekürzte Bruch z1/z2 lautet   : ";
const std::string kKgv = " Das kleinste gemeins.Vielfache ist: ";
const std::string kRule = " " + [] {
  std::string r;
  for (int i = 0; i < 78; ++i) r += "─";
  return r;
}();
const std::string kZeroMessage =
    "          ggT und kgV können nicht bestimmt werden, da z1 oder z2 = 0 !";
const std::string kRangeMessage =
    "          ggT und kgV nicht bestimmbar, da z1 oder z2 > 2 000 000 000 !";

void Calculate(HeadlessConsole& h, const std::string& z1, const std::string& z2) {
  h.platform.Type(z1 + "\r").Type(z2 + "\r").Press(KeyName::Esc);
  ASSERT_FALSE(h.Run(GcdLcm).script_ran_dry);
}

TEST(GcdLcmTest, ScreenFor12And18) {
  HeadlessConsole h;
  Calculate(h, "12", "18");
  EXPECT_EQ(RowTexts(h.Screen(), 1, 21),
            (Rows{
                " Größter gemeins.Teiler /kleinstes gemeins.Vielfaches zweier Zahlen  03.02.2024",
                "",
                " Gib die erste  Zahl ein: z1 =  12",
                "",
                " Gib die zweite Zahl ein: z2 =  18",
                "",
                kRule,
                "",
                kGgt + " ggT =  6",
                "",
                kFraction + " 12 / 18  =  2 / 3",
                "",
                kRule,
                "",
                kKgv + " kgV =  36",
                "",
                " Die gleichnamig gemachten Brüche lauten:",
                "",
                kIndent + " 1/ 12  =  3 / 36",
                kIndent + " 1/ 18  =  2 / 36",
                "",
            }));
  EXPECT_EQ(RowColours(h.Screen(), 7), "0/7 x80");
  EXPECT_EQ(RowColours(h.Screen(), 9), "0/7 x37, 15/2 x10, 0/7 x33");
  EXPECT_EQ(RowColours(h.Screen(), 11), "0/7 x37, 15/2 x19, 0/7 x24");
  EXPECT_EQ(RowColours(h.Screen(), 19), "0/7 x37, 15/2 x18, 0/7 x25");
  EXPECT_EQ(RowColours(h.Screen(), 21), "0/7 x80");
}

TEST(GcdLcmTest, ResultRows) {
  struct Case {
    std::string z1, z2;
    std::string ggt, fraction, kgv, unit1, unit2;
  };
  const Case cases[] = {
      {"18", "12", " 6", " 18 / 12  =  3 / 2", " 36", " 1/ 18  =  2 / 36", " 1/ 12  =  3 / 36"},
      {"7", "7", " 7", " 7 / 7  =  1 / 1", " 7", " 1/ 7  =  1 / 7", " 1/ 7  =  1 / 7"},
      {"1", "12345", " 1", " 1 / 12345  =  1 / 12345", " 12345", " 1/ 1  =  12345 / 12345",
       " 1/ 12345  =  1 / 12345"},
      {"2000000000", "4", " 4", " 2000000000 / 4  =  500000000 / 1", " 2000000000",
       " 1/ 2000000000  =  1 / 2000000000", " 1/ 4  =  500000000 / 2000000000"},
      // Remainders from the rounded values; ggT, fractions and kgV from the stored ones.
      {"12.4", "18", " 6", " 12.4 / 18  =  2.066666666666667 / 3", " 37.2", " 1/ 12.4  =  3 / 37.2",
       " 1/ 18  =  2.066666666666667 / 37.2"},
      // Negative entries: the positive divisor, the signs kept in the fractions.
      {"-12", "18", " 6", "-12 / 18  = -2 / 3", " 36", " 1/-12  = -3 / 36", " 1/ 18  =  2 / 36"},
      {"-12", "-18", " 6", "-12 /-18  = -2 /-3", " 36", " 1/-12  = -3 / 36", " 1/-18  = -2 / 36"},
  };
  for (const Case& c : cases) {
    HeadlessConsole h;
    Calculate(h, c.z1, c.z2);
    SCOPED_TRACE(c.z1 + " " + c.z2);
    EXPECT_EQ(RowText(h.Screen(), 9), kGgt + " ggT = " + c.ggt);
    EXPECT_EQ(RowText(h.Screen(), 11), kFraction + c.fraction);
    EXPECT_EQ(RowText(h.Screen(), 15), kKgv + " kgV = " + c.kgv);
    EXPECT_EQ(RowText(h.Screen(), 19), kIndent + c.unit1);
    EXPECT_EQ(RowText(h.Screen(), 20), kIndent + c.unit2);
  }
}

TEST(GcdLcmTest, Messages) {
  const std::string rejected(48, '5');  // runs past column 80 of its row
  struct Case {
    std::string z1, z2;
    const std::string& message;
  };
  const Case cases[] = {
      {"2000000001", "5", kRangeMessage}, {"5", "-2000000001", kRangeMessage},
      {"0", "5000000000", kZeroMessage},  {"7", "0", kZeroMessage},
      {rejected, "5", kRangeMessage},     {rejected, "0", kZeroMessage},
      {"0.3", "5", kZeroMessage},         {"8", "-0.5", kZeroMessage},
  };
  for (const Case& c : cases) {
    HeadlessConsole h;
    Calculate(h, c.z1, c.z2);
    SCOPED_TRACE(c.z1 + " " + c.z2);
    EXPECT_EQ(RowText(h.Screen(), 20), c.message);
    EXPECT_EQ(RowColours(h.Screen(), 20), "0/7 x9, 15/2 x62, 0/7 x9");
    EXPECT_EQ(RowText(h.Screen(), 9), "");
  }
}

TEST(GcdLcmTest, LongResultsMoveToTheNextRowAndScrollTheHeaderAway) {
  struct Case {
    std::string z1, z2;
    Rows rows;
    std::string moved_denominator_colours;
  };
  const Case cases[] = {
      {"1999999999",
       "2000000000",
       {
           "",
           " Gib die erste  Zahl ein: z1 =  1999999999",
           "",
           " Gib die zweite Zahl ein: z2 =  2000000000",
           "",
           kRule,
           "",
           kGgt + " ggT =  1",
           "",
           kFraction + " 1999999999 / 2000000000  =  1999999999 /",
           " 2000000000",
           "",
           kRule,
           "",
           kKgv + " kgV =  3.999999998D+18",
           "",
           " Die gleichnamig gemachten Brüche lauten:",
           "",
           kIndent + " 1/ 1999999999  =  2000000000 /",
           " 3.999999998D+18",
           kIndent + " 1/ 2000000000  =  1999999999 /",
           " 3.999999998D+18",
           "",
           "",
       },
       "15/2 x12, 0/7 x68"},
      {"10000000",
       "10000001",
       {
           "",
           " Gib die erste  Zahl ein: z1 =  10000000",
           "",
           " Gib die zweite Zahl ein: z2 =  10000001",
           "",
           kRule,
           "",
           kGgt + " ggT =  1",
           "",
           kFraction + " 10000000 / 10000001  =  10000000 /",
           " 10000001",
           "",
           kRule,
           "",
           kKgv + " kgV =  100000010000000",
           "",
           " Die gleichnamig gemachten Brüche lauten:",
           "",
           kIndent + " 1/ 10000000  =  10000001 /",
           " 100000010000000",
           kIndent + " 1/ 10000001  =  10000000 /",
           " 100000010000000",
           "",
           "",
       },
       "15/2 x10, 0/7 x70"},
  };
  for (const Case& c : cases) {
    HeadlessConsole h;
    Calculate(h, c.z1, c.z2);
    SCOPED_TRACE(c.z1);
    EXPECT_EQ(RowTexts(h.Screen(), 1, 24), c.rows);
    EXPECT_EQ(RowColours(h.Screen(), 11), c.moved_denominator_colours);
  }
}

}  // namespace
