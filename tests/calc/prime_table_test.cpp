/*
 * Runs the prime table screen on a headless console and reads the result back from its cells. The
 * fixture runs the routine once before each test body, with no keys typed, so the script running
 * dry shows that the table waits instead of returning. The expected numbers come from a separate
 * sieve, which checks the list and its layout together.
 */
#include "calc/prime_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/screen_dump.h"

namespace {

// The table's numbers by an independent route: a sieve of Eratosthenes.
std::vector<int> ExpectedEntries() {
  std::vector<bool> composite(4351, false);
  std::vector<int> entries;
  for (int n = 2; n <= 4350; ++n) {
    if (composite[static_cast<std::size_t>(n)]) continue;
    entries.push_back(n);
    // Starting at n * n is enough: a smaller multiple has a smaller prime factor and is marked
    // already.
    for (int m = n * n; m <= 4350; m += n) composite[static_cast<std::size_t>(m)] = true;
  }
  return entries;
}

class PrimeTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.platform.SetDryTime(0.2);
    outcome = h.Run(PrimeTable);
  }
  HeadlessConsole h;
  HeadlessConsole::Outcome outcome;
};

TEST_F(PrimeTableTest, EveryEntryAtItsRowAndColumn) {
  ASSERT_TRUE(outcome.script_ran_dry);
  const TextScreen& s = h.Screen();
  ASSERT_EQ(s.Rows(), 50);
  const std::vector<int> entries = ExpectedEntries();
  ASSERT_EQ(entries.size(), 594u);
  // 46 primes a column from row 3 on, 2 first; 1 is no prime and not listed.
  std::size_t index = 0;
  // 594 entries make 12 full columns of 46 and a last one of 42, which starts at 1 + 12 * 6 = 73
  // and ends on row 44.
  for (int column = 1; index < entries.size(); column += 6) {
    for (int row = 3; row <= 48 && index < entries.size(); ++row, ++index) {
      const std::string text = " " + std::to_string(entries[index]);
      // A four-digit entry with its two blanks takes up the whole column width of 6.
      EXPECT_EQ(Cells(s, row, column, column + static_cast<int>(text.size())), text + " ")
          << "row " << row << " column " << column;
    }
  }
  EXPECT_EQ(Cells(s, 3, 1, 3), " 2 ");
  EXPECT_EQ(Cells(s, 4, 1, 3), " 3 ");
  EXPECT_EQ(Cells(s, 48, 1, 5), " 199 ");
  EXPECT_EQ(Cells(s, 3, 7, 11), " 211 ");
  EXPECT_EQ(Cells(s, 3, 73, 78), " 4007 ");
  EXPECT_EQ(Cells(s, 44, 73, 78), " 4349 ");
  EXPECT_EQ(Cells(s, 45, 73, 80), std::string(8, ' '));
  for (int row = 3; row <= 48; ++row) EXPECT_EQ(RowColours(s, row), "0/7 x80") << row;
}

TEST_F(PrimeTableTest, HeaderEmptyRow49AndFooterOnRow50) {
  const TextScreen& s = h.Screen();
  EXPECT_EQ(RowText(s, 1),
            "                     Primzahlen von 1 bis 4350                       03.02.2024");
  EXPECT_EQ(RowColours(s, 1), "15/4 x80");
  EXPECT_EQ(RowText(s, 2), "");
  EXPECT_EQ(RowText(s, 49), "");
  EXPECT_EQ(RowText(s, 50), " ─             │ Beenden: Esc  │" + std::string(39, ' ') + "12:00:00");
  EXPECT_EQ(RowColours(s, 50), "15/4 x80");
}

TEST(PrimeTableKeys, OnlyEscLeaves) {
  HeadlessConsole h;
  h.platform.Type("5").Press(KeyName::Enter).Press(KeyName::Up).Press(KeyName::Down);
  h.platform.SetDryTime(0.5);
  EXPECT_TRUE(h.Run(PrimeTable).script_ran_dry);

  // The same digit followed by Esc must make the routine return before the script runs dry.
  HeadlessConsole esc;
  esc.platform.Type("5").Press(KeyName::Esc);
  EXPECT_FALSE(esc.Run(PrimeTable).script_ran_dry);
}

}  // namespace
