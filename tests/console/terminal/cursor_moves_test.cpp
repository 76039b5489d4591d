#include "console/terminal/cursor_moves.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Row 5 shows "abcdefgh" from column 1 in the pen's colours; elsewhere the
// cells are unknown.
std::optional<std::string> Row5(int row, int first, int last) {
  if (row != 5 || last > 8) return std::nullopt;
  return std::string("abcdefgh")
      .substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

TEST(CheapestMove, PicksTheShortestSequence) {
  const struct {
    int from_row, from_column, to_row, to_column;
    const char* bytes;
  } cases[] = {
      {0, 0, 1, 1, "\x1b[H"},         // unknown: absolute, defaults left out
      {0, 0, 7, 1, "\x1b[7H"},        //
      {0, 0, 1, 30, "\x1b[1;30H"},    //
      {0, 0, 12, 40, "\x1b[12;40H"},  //
      {3, 7, 3, 7, ""},               // already there
      {3, 0, 3, 1, "\r"},             // column unknown, same row
      {3, 0, 3, 40, "\x1b[40G"},      //
      {3, 10, 3, 1, "\r"},            //
      {3, 10, 3, 8, "\b\b"},          // backspaces
      {3, 80, 3, 75, "\x1b[5D"},      // CUB beats CHA
      {3, 70, 3, 79, "\x1b[9C"},      // CUF beats CHA
      {3, 10, 3, 11, "\x1b[C"},       // unknown cells cannot be rewritten
      {5, 3, 5, 6, "cde"},            // known cells written again
      {5, 0, 5, 3, "\rab"},           // from column 1 over known cells
      {5, 9, 5, 3, "\rab"},           //
      {4, 3, 5, 6, "\ncde"},          // line feed, then the cells
      {2, 4, 4, 4, "\n\n"},           // down in the same column
      {12, 4, 19, 4, "\x1b[7B"},      // CUD beats VPA
      {19, 4, 12, 4, "\x1b[7A"},      // CUU beats VPA
      {9, 4, 1, 4, "\x1b[d"},         // row-only move to row 1
      {9, 4, 3, 1, "\x1b[3H"},        //
      {20, 70, 2, 5, "\x1b[2;5H"},    //
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheapestMove(c.from_row, c.from_column, c.to_row, c.to_column, Row5), c.bytes)
        << c.from_row << "," << c.from_column << " -> " << c.to_row << "," << c.to_column;
  }
}

}  // namespace
