#include "console/terminal/shown_rows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

static_assert(sizeof(Cell) == 2, "cells are compared and digested as their bytes");

std::uint64_t CellsDigest(const Cell* cells, int count) {
  // Eight bytes (four cells) a step, each mixed in by a multiplication.
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15;
  const auto* bytes = reinterpret_cast<const unsigned char*>(cells);
  const std::size_t size = static_cast<std::size_t>(count) * sizeof(Cell);
  std::uint64_t digest = size;
  std::size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    digest = (digest ^ word) * kMultiplier;
    digest ^= digest >> 29;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes + at, size - at);
  digest = (digest ^ tail) * kMultiplier;
  return digest ^ (digest >> 32);
}

ShownRow::ShownRow(int columns, std::optional<Cell> fill)
    : cells_(static_cast<std::size_t>(columns), fill.value_or(Cell{})),
      known_(static_cast<std::size_t>(columns), fill.has_value()),
      unknown_(fill ? 0 : columns) {}

bool ShownRow::ShowsFirst(const Cell* wanted, int count) const {
  return AllKnown() &&
         std::memcmp(wanted, cells_.data(), static_cast<std::size_t>(count) * sizeof(Cell)) == 0;
}

void ShownRow::Set(int column, const Cell& cell) {
  if (!known_[Slot(column)]) {
    known_[Slot(column)] = true;
    --unknown_;
  }
  cells_[Slot(column)] = cell;
  digest_.reset();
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
  if (shared.use_count() > 1) shared = std::make_shared<ShownRow>(*shared);
  return *shared;
}

void ShownRows::Move(int top, int bottom, int shift, std::optional<Cell> incoming) {
  const int count = std::abs(shift);
  const auto begin = rows_.begin();
  const auto at = [begin](int row) { return begin + (row - 1); };
  int incoming_first;
  if (shift > 0) {
    std::move(at(top + count), at(bottom + 1), at(top));
    incoming_first = bottom - count + 1;
  } else {
    std::move_backward(at(top), at(bottom - count + 1), at(bottom + 1));
    incoming_first = top;
  }
  std::fill(at(incoming_first), at(incoming_first + count),
            std::make_shared<ShownRow>(columns_, incoming));
}
