/*
 * Keeps a model of the screen as shared pointers to rows of cells, and compares and digests those
 * cells as raw bytes. Reset points all slots at one row; Edit gives a slot its own copy before a
 * change, so changes have to go through it. Move shifts only pointers, so a row's cached digest
 * travels with it. Set drops that digest, and the next Digest call for the whole width computes it
 * again.
 */
#include "console/terminal/shown_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Padding in a cell would carry stray bytes, and equal cells could then compare or digest as
// different.
static_assert(sizeof(Cell) == 2, "cells are compared and digested as their bytes");

std::uint64_t CellsDigest(const Cell* cells, int count) {
  // Eight bytes (four cells) a step in each of two lanes; each step is a
  // bijection of the lane, so rows that differ in one step never collide.
  constexpr std::uint64_t kFirst = 0x9E3779B97F4A7C15;
  constexpr std::uint64_t kSecond = 0xC2B2AE3D27D4EB4F;
  const auto* bytes = reinterpret_cast<const unsigned char*>(cells);
  const std::size_t size = static_cast<std::size_t>(count) * sizeof(Cell);
  // Seeding with the size keeps a short row apart from a longer one whose extra cells are all zero
  // bytes, since the tail is padded with zeros.
  std::uint64_t first = size;
  std::uint64_t second = ~size;
  std::size_t at = 0;
  for (; at + 16 <= size; at += 16) {
    std::uint64_t words[2];
    std::memcpy(words, bytes + at, 16);
    first = (first ^ words[0]) * kFirst;
    second = (second ^ words[1]) * kSecond;
  }
  std::uint64_t tail[2] = {0, 0};
  std::memcpy(tail, bytes + at, size - at);
  first = (first ^ tail[0]) * kFirst;
  second = (second ^ tail[1]) * kSecond;
  const std::uint64_t digest = (first ^ (second >> 29) ^ (second << 35)) * kSecond;
  return digest ^ (digest >> 32);
}

ShownRow::ShownRow(int columns, std::optional<Cell> fill)
    : cells_(static_cast<std::size_t>(columns), fill.value_or(Cell{})),
      known_(static_cast<std::size_t>(columns), fill.has_value()),
      erased_(static_cast<std::size_t>(columns), fill.has_value()),
      unknown_(fill ? 0 : columns) {}

bool ShownRow::ShowsFirst(const Cell* wanted, int count) const {
  return AllKnown() &&
         std::memcmp(wanted, cells_.data(), static_cast<std::size_t>(count) * sizeof(Cell)) == 0;
}

int ShownRow::NextDifference(const Cell* wanted, int column, int count) const {
  if (AllKnown()) {
    // Eight cells a step while they agree.
    for (; column + 7 <= count; column += 8) {
      std::uint64_t shown[2];
      std::uint64_t want[2];
      std::memcpy(shown, &cells_[Slot(column)], sizeof shown);
      std::memcpy(want, wanted + column - 1, sizeof want);
      // The break leaves column at the start of the differing block, and the loop below finds the
      // exact cell.
      if (((shown[0] ^ want[0]) | (shown[1] ^ want[1])) != 0) break;
    }
  }
  for (; column <= count; ++column) {
    // An unknown cell counts as a difference, whatever is wanted there.
    if (!Shows(column, wanted[column - 1])) return column;
  }
  return count + 1;
}

int ShownRow::Differences(const Cell* wanted, int count, int most) const {
  int differences = 0;
  for (int column = NextDifference(wanted, 1, count); column <= count && differences < most;
       column = NextDifference(wanted, column + 1, count)) {
    ++differences;
  }
  return differences;
}

void ShownRow::Set(int column, const Cell& cell) {
  // Only the first write to an unknown cell lowers the count; otherwise AllKnown would turn true
  // too early.
  if (!known_[Slot(column)]) {
    known_[Slot(column)] = true;
    --unknown_;
  }
  cells_[Slot(column)] = cell;
  erased_[Slot(column)] = false;
  digest_.reset();
}

void ShownRow::SetErased(int column, const Cell& cell) {
  Set(column, cell);
  // Must follow Set, which clears the flag.
  erased_[Slot(column)] = true;
}

std::optional<std::uint64_t> ShownRow::Digest(int count) const {
  if (!AllKnown()) return std::nullopt;
  if (count != static_cast<int>(cells_.size())) return CellsDigest(cells_.data(), count);
  if (!digest_) digest_ = CellsDigest(cells_.data(), count);
  return digest_;
}

void ShownRows::Reset(int rows, int columns, std::optional<Cell> fill) {
  columns_ = columns;
  // One row for all: the first change to a row copies it.
  rows_.assign(static_cast<std::size_t>(rows), std::make_shared<ShownRow>(columns, fill));
}

ShownRow& ShownRows::Edit(int row) {
  std::shared_ptr<ShownRow>& shared = rows_[Slot(row)];
  // The reference returned is good for changes only until the rows are copied again: after that
  // the row is shared, and a write through it would show in both.
  if (shared.use_count() > 1) shared = std::make_shared<ShownRow>(*shared);
  return *shared;
}

void ShownRows::Move(int top, int bottom, int shift, std::optional<Cell> incoming) {
  const int count = std::abs(shift);
  const auto begin = rows_.begin();
  const auto at = [begin](int row) { return begin + (row - 1); };
  int incoming_first;
  if (shift > 0) {
    // With rows 1 to 25 and a shift of 2, rows 3 to 25 land in 1 to 23, and 24 and 25 come in. The
    // shift must not exceed the height of the region.
    std::move(at(top + count), at(bottom + 1), at(top));
    incoming_first = bottom - count + 1;
  } else {
    // Rows moving down overlap their targets, so the last goes first.
    std::move_backward(at(top), at(bottom - count + 1), at(bottom + 1));
    incoming_first = top;
  }
  // Also replaces the pointers emptied by the move, which Row would otherwise dereference.
  std::fill(at(incoming_first), at(incoming_first + count),
            std::make_shared<ShownRow>(columns_, incoming));
}
