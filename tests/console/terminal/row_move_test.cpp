#include "console/terminal/row_move.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Rows written as letters, one per row: the shown rows, the wanted rows; a
// '?' shown row is not fully known, and rows that agree do not differ.
std::optional<RowMove> Find(const std::string& shown, const std::string& wanted) {
  std::vector<std::optional<std::uint64_t>> shown_digests;
  std::vector<std::uint64_t> wanted_digests;
  std::vector<bool> differs;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    shown_digests.push_back(shown[i] == '?' ? std::nullopt
                                            : std::optional<std::uint64_t>(shown[i]));
    wanted_digests.push_back(static_cast<std::uint64_t>(wanted[i]));
    differs.push_back(shown[i] != wanted[i]);
  }
  return FindRowMove(wanted_digests, shown_digests, differs, [&](int w, int s) {
    return wanted[static_cast<std::size_t>(w - 1)] == shown[static_cast<std::size_t>(s - 1)];
  });
}

TEST(FindRowMove, FindsTheBlockThatPutsTheMostRowsInPlace) {
  struct Case {
    const char* shown;
    const char* wanted;
    std::optional<RowMove> move;
  };
  const Case cases[] = {
      // Header and footer stay; the text between moves up one row, then two down.
      {"HabcdefF", "HbcdefxF", RowMove{2, 7, 1}},
      {"HabcdefF", "HxyabcdF", RowMove{2, 7, -2}},
      // A whole page: nothing comes back, nothing to move.
      {"HabcdefF", "HuvwxyzF", std::nullopt},
      // Nothing differs.
      {"HabcdefF", "HabcdefF", std::nullopt},
      // Rows not fully known never match.
      {"Hab?defF", "Hb?defxF", RowMove{4, 7, 1}},
      // Of two runs, the longer one.
      {"abcdefgh", "bcXefghY", RowMove{4, 8, 1}},
      // Blank rows everywhere: the shortest move among equals.
      {"a      b", "      ab", RowMove{1, 7, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.shown, c.wanted), c.move) << c.shown << " -> " << c.wanted;
  }
}

}  // namespace
