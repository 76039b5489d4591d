#include "console/terminal/shown_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Cell kBlank{' ', 0x17};

// The first characters of each row, '?' for a cell not known.
std::string Letters(const ShownRows& rows) {
  std::string letters;
  for (int row = 1; row <= rows.Rows(); ++row) {
    const ShownRow& shown = rows.Row(row);
    letters += shown.Known(1) ? static_cast<char>(shown.At(1).ch) : '?';
  }
  return letters;
}

ShownRows Lettered(const std::string& letters) {
  ShownRows rows;
  rows.Reset(static_cast<int>(letters.size()), 4, kBlank);
  for (int row = 1; row <= rows.Rows(); ++row) {
    rows.Edit(row).Set(1, Cell{static_cast<std::uint8_t>(letters[row - 1]), 0x17});
  }
  return rows;
}

TEST(ShownRows, AKeptCopyStaysAsItWasWhileTheRowsAreChangedAndMoved) {
  ShownRows rows = Lettered("abcde");
  const ShownRows kept = rows;
  rows.Edit(2).Set(1, Cell{'X', 0x17});
  rows.Move(2, 5, 1, std::nullopt);  // up one: row 5 comes in unknown
  rows.Move(1, 3, -1, kBlank);       // down one: row 1 comes in blank
  EXPECT_EQ(Letters(rows), " ace?");
  EXPECT_EQ(Letters(kept), "abcde");
  EXPECT_FALSE(rows.Row(5).AllKnown());
  EXPECT_TRUE(rows.Row(1).AllKnown());
}

TEST(ShownRows, ARowIsFoundByItsDigestWhereverItMovedAndOnlyWhenFullyKnown) {
  ShownRows rows = Lettered("abc");
  const std::optional<std::uint64_t> b = rows.Row(2).Digest(4);
  ASSERT_TRUE(b);
  rows.Move(1, 3, 1, std::nullopt);
  EXPECT_EQ(rows.Row(1).Digest(4), b);
  EXPECT_EQ(rows.Row(3).Digest(4), std::nullopt);
  // A changed cell changes the row's digest, not that of the cells before it.
  const std::optional<std::uint64_t> b_first_three = rows.Row(1).Digest(3);
  rows.Edit(1).Set(4, Cell{'z', 0x17});
  EXPECT_NE(rows.Row(1).Digest(4), b);
  EXPECT_EQ(rows.Row(1).Digest(3), b_first_three);
  const std::vector<Cell> same = {Cell{'b', 0x17}, kBlank, kBlank, Cell{'z', 0x17}};
  EXPECT_EQ(CellsDigest(same.data(), 4), rows.Row(1).Digest(4));
}

TEST(ShownRows, DifferencesAreCountedUpToTheLimitAndFoundPastLongAgreeingRuns) {
  ShownRow row(40, kBlank);
  std::vector<Cell> wanted(40, kBlank);
  EXPECT_EQ(row.NextDifference(wanted.data(), 1, 40), 41);
  wanted[36] = Cell{'x', 0x17};  // column 37, behind four runs of eight
  wanted[38] = Cell{'y', 0x17};
  EXPECT_EQ(row.NextDifference(wanted.data(), 1, 40), 37);
  EXPECT_EQ(row.NextDifference(wanted.data(), 38, 40), 39);
  EXPECT_EQ(row.Differences(wanted.data(), 40, 3), 2);
  EXPECT_EQ(row.Differences(wanted.data(), 40, 1), 1);
  EXPECT_FALSE(row.ShowsFirst(wanted.data(), 40));
  EXPECT_TRUE(row.ShowsFirst(wanted.data(), 36));
  // A cell not known never shows what is wanted.
  const ShownRow unknown(40, std::nullopt);
  EXPECT_EQ(unknown.NextDifference(wanted.data(), 1, 40), 1);
  EXPECT_FALSE(unknown.ShowsFirst(wanted.data(), 1));
}

}  // namespace
