#include "console/terminal/row_move.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

// Shifts tried per frame: the ones most differing rows point to.
constexpr std::size_t kShiftsTried = 4;

std::uint64_t Digest(std::uint64_t digest) {
  return digest;
}
std::uint64_t Digest(const std::pair<std::uint64_t, int>& entry) {
  return entry.first;
}

}  // namespace

std::optional<RowMove> FindRowMove(const std::vector<std::uint64_t>& wanted,
                                   const std::vector<std::optional<std::uint64_t>>& shown,
                                   const std::vector<bool>& differs,
                                   const std::function<bool(int wanted, int shown)>& same) {
  const int rows = static_cast<int>(wanted.size());
  auto at = [](const auto& rows_of, int row) -> decltype(auto) {
    return rows_of[static_cast<std::size_t>(row - 1)];
  };
  // Each differing row votes for every shift that finds it among the shown
  // rows, looked up by digest.
  std::vector<std::pair<std::uint64_t, int>> shown_by_digest;
  for (int from = 1; from <= rows; ++from) {
    if (at(shown, from)) shown_by_digest.emplace_back(*at(shown, from), from);
  }
  std::sort(shown_by_digest.begin(), shown_by_digest.end());
  std::map<int, int> votes;
  for (int row = 1; row <= rows; ++row) {
    if (!at(differs, row)) continue;
    const auto found =
        std::equal_range(shown_by_digest.begin(), shown_by_digest.end(), at(wanted, row),
                         [](const auto& a, const auto& b) { return Digest(a) < Digest(b); });
    for (auto it = found.first; it != found.second; ++it) {
      if (it->second != row) ++votes[it->second - row];
    }
  }
  std::vector<std::pair<int, int>> shifts(votes.begin(), votes.end());
  std::sort(shifts.begin(), shifts.end(), [](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    return std::abs(a.first) < std::abs(b.first);
  });
  if (shifts.size() > kShiftsTried) shifts.resize(kShiftsTried);

  std::optional<RowMove> best;
  int best_gain = 0;
  for (const auto& [shift, count] : shifts) {
    // Runs of rows that the shift brings into place; a run gains the rows
    // in it that differ now.
    int run_start = 0;
    int gain = 0;
    const int first = std::max(1, 1 - shift);
    const int last = std::min(rows, rows - shift);
    for (int row = first; row <= last + 1; ++row) {
      const bool matches =
          row <= last && at(shown, row + shift) == at(wanted, row) && same(row, row + shift);
      if (matches) {
        if (run_start == 0) run_start = row;
        if (at(differs, row)) ++gain;
        continue;
      }
      if (run_start != 0 && (gain > best_gain || (gain == best_gain && best &&
                                                  std::abs(shift) < std::abs(best->shift)))) {
        best_gain = gain;
        // Up: the run's rows come from below it, and the rows under the run
        // come in. Down: from above, and the rows over the run come in.
        best = shift > 0 ? RowMove{run_start, row - 1 + shift, shift}
                         : RowMove{run_start + shift, row - 1, shift};
      }
      run_start = 0;
      gain = 0;
    }
  }
  if (best_gain == 0) return std::nullopt;
  return best;
}
