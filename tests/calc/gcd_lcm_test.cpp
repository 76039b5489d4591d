/*
 * Runs the whole GcdLcm dialog on a headless console and compares the rows and colours it leaves
 * behind. Calculate types both entries and Esc; the tests then read the screen, which still shows
 * the result or the message. Expected texts are UTF-8, so widths are counted after conversion to
 * CP437, where each character is one byte and one column.
 */
#include "calc/gcd_lcm.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/screen_dump.h"

namespace {

using Rows = std::vector<std::string>;

const std::string kIndent(37, ' ');  // the unit-fraction lines start at column 38
// The three labels are each 37 columns wide, so the values after them start at column 38, like the
// unit fractions.
const std::string kGgt = " Der größte gemeinsame Teiler ist  : ";
const std::string kFraction = " Der gekürzte Bruch z1/z2 lautet   : ";
const std::string kKgv = " Das kleinste gemeins.Vielfache ist: ";
// The line character takes several bytes in UTF-8, so it is appended 78 times as a string; the
// fill constructor of std::string repeats only a single char.
const std::string kRule = " " + [] {
  std::string r;
  for (int i = 0; i < 78; ++i) r += "─";
  return r;
}();
const std::string kZeroMessage =
    "          ggT und kgV können nicht bestimmt werden, da z1 oder z2 = 0 !";
const std::string kRangeMessage =
    "          ggT und kgV nicht bestimmbar, da z1 oder z2 > 2 000 000 000 !";

const std::string kRejectedMessage = "          Fehlerhafte Eingabe über mehr als eine Zeile !!! ";
const std::string kNotWholeMessage =
    "          ggT und kgV nicht bestimmbar, da z1 oder z2 keine ganze Zahl ist !";

// `message` is the expected row 20 from column 1, nine blanks first.
void ExpectMessage(const TextScreen& screen, const std::string& message) {
  // RowText gives the row without its trailing blanks, so those of the message go too. The message
  // must hold something other than blanks, or the loop would run past its start.
  std::string text = message;
  while (text.back() == ' ') text.pop_back();
  EXPECT_EQ(RowText(screen, 20), text);
  // Counted from the full message, because a trailing blank is printed in colour as well. The
  // rejected message has 50 coloured columns, which leaves 71 - 50 = 21 after it.
  const std::size_t length = Utf8ToCp437(message).size() - 9;
  EXPECT_EQ(RowColours(screen, 20),
            "0/7 x9, 15/2 x" + std::to_string(length) + ", 0/7 x" + std::to_string(71 - length));
  // Row 9 would hold the ggT; it must stay empty when a message appears.
  EXPECT_EQ(RowText(screen, 9), "");
}

// Each entry ends with Enter, and Esc closes the dialog. The assertion fails if the routine asks
// for more keys than were scripted; it leaves only this helper, so the calling test still goes on
// to its own checks.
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
  // The coloured run is one column longer than the visible text: " ggT =  6" has 9 characters, and
  // the blank printed after the number makes 10.
  EXPECT_EQ(RowColours(h.Screen(), 9), "0/7 x37, 15/2 x10, 0/7 x33");
  EXPECT_EQ(RowColours(h.Screen(), 11), "0/7 x37, 15/2 x19, 0/7 x24");
  EXPECT_EQ(RowColours(h.Screen(), 19), "0/7 x37, 15/2 x18, 0/7 x25");
  EXPECT_EQ(RowColours(h.Screen(), 21), "0/7 x80");
}

// A number prints with a blank or a minus sign in front, hence "-12 /-18" without a blank after
// the slash. Only the rows that depend on the entries are compared here.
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

// Each check's message at row 20, column 10, in 15 on 2; the checks run in
// the order zero, rejected, range, whole number.
TEST(GcdLcmTest, Messages) {
  // The prompt takes 32 columns, so 48 digits fill the row exactly up to column 80, which is
  // already enough for a rejection.
  const std::string rejected(48, '5');  // runs past column 80 of its row
  struct Case {
    std::string z1, z2;
    const std::string& message;
  };
  // ExpectMessage takes the coloured width from the message itself, so these two lengths are
  // pinned separately.
  ASSERT_EQ(Utf8ToCp437(kRejectedMessage).size(), 9u + 50);
  ASSERT_EQ(Utf8ToCp437(kNotWholeMessage).size(), 9u + 67);
  const Case cases[] = {
      {"2000000001", "5", kRangeMessage},   {"5", "-2000000001", kRangeMessage},
      {"0", "5000000000", kZeroMessage},    {"7", "0", kZeroMessage},
      {rejected, "0", kZeroMessage},        {"0", "2.5", kZeroMessage},
      {rejected, "5", kRejectedMessage},    {rejected, "12", kRejectedMessage},
      {"12", rejected, kRejectedMessage},   {"2.5", rejected, kRejectedMessage},
      {"2000000001", "2.5", kRangeMessage}, {"2.5", "5", kNotWholeMessage},
      {"1.4", "2", kNotWholeMessage},       {"0.3", "4", kNotWholeMessage},
      {"0.3", "5", kNotWholeMessage},       {"8", "-0.5", kNotWholeMessage},
      {"12.4", "18", kNotWholeMessage},     {"12", "-1999999999.5", kNotWholeMessage},
  };
  for (const Case& c : cases) {
    HeadlessConsole h;
    Calculate(h, c.z1, c.z2);
    SCOPED_TRACE(c.z1 + " " + c.z2);
    ExpectMessage(h.Screen(), c.message);
  }
}

// Three entries answer two questions: the first has a character after its closing quote and is
// asked for again, 12 replaces it, and 8 is z2. Both numbers would be valid, yet the result is the
// message, because the repeated entry ended on another row.
TEST(GcdLcmTest, EntryRejectedAfterRedoFromStartGetsTheRejectedMessage) {
  HeadlessConsole h;
  // The first entry is read again on the next row and so runs over its row.
  h.platform.Type("\"12\"3\r12\r8\r").Press(KeyName::Esc);
  ASSERT_FALSE(h.Run(GcdLcm).script_ran_dry);
  ExpectMessage(h.Screen(), kRejectedMessage);
}

// A number that no longer fits into its row moves to the next one as a whole. In the first case
// the fraction reaches column 78 and " 2000000000 " needs 12 more. In the second, a unit fraction
// reaches column 64 and the 15-digit kgV with its two blanks needs 17, one too many. Three such
// moves lengthen the output until the header scrolls off the top.
TEST(GcdLcmTest, LongResultsMoveToTheNextRowAndScrollTheHeaderAway) {
  struct Case {
    std::string z1, z2;
    Rows rows;
    // The colours of row 11, where the moved denominator stands after scrolling: ten digits and a
    // blank on either side make 12, eight digits make 10.
    std::string moved_denominator_colours;
  };
  // The two cases also show both forms of the kgV: 19 digits print with an exponent, 15 digits
  // print in full.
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
