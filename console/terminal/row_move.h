// Finding a block of rows that the terminal can move instead of the painter
// writing them again: the rows a frame wants, found among the rows the
// terminal shows, a few rows higher or lower.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Rows top..bottom (terminal rows, from 1) move by `shift` rows: up for a
// positive shift, down for a negative one. The |shift| rows at the side
// they move away from come in blank.
struct RowMove {
  int top = 1;
  int bottom = 1;
  int shift = 0;
  bool operator==(const RowMove&) const = default;
};

// One entry per terminal row. `wanted[i]`: a digest of what row i + 1
// should show; `shown[i]`: of what it shows, nullopt where that is not
// fully known; `differs[i]`: whether row i + 1 still needs writing.
// `same(w, s)` tells whether wanted row w equals shown row s cell for cell
// (digests may collide). Gives the move that puts the most differing rows
// in place, the shortest move among equals; nullopt when none would.
std::optional<RowMove> FindRowMove(const std::vector<std::uint64_t>& wanted,
                                   const std::vector<std::optional<std::uint64_t>>& shown,
                                   const std::vector<bool>& differs,
                                   const std::function<bool(int wanted, int shown)>& same);
