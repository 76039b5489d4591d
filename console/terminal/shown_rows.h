// What the terminal shows, row by row, as far as the painter knows it: each
// row's cells, which of them are known, and a digest that finds the row
// again after the terminal moved it. A copy of the rows shares each row with
// the original until one of them changes it, so keeping them to go back to
// costs a pointer per row, and a frame pays only for the rows it changes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "console/text_screen.h"

// A digest of `count` cells, the same for the same cells wherever they are.
std::uint64_t CellsDigest(const Cell* cells, int count);

class ShownRow {
 public:
  // `columns` cells, every one known to show `fill` as an erase left it; none
  // known without it.
  ShownRow(int columns, std::optional<Cell> fill);

  // 1-based columns.
  const Cell& At(int column) const { return cells_[Slot(column)]; }
  bool Known(int column) const { return known_[Slot(column)]; }
  bool Shows(int column, const Cell& cell) const { return Known(column) && At(column) == cell; }
  bool AllKnown() const { return unknown_ == 0; }
  // Whether every cell is known and the first `count` are those of `wanted`.
  bool ShowsFirst(const Cell* wanted, int count) const;
  // The first column from `column` on, up to `count`, that does not show
  // the cell of `wanted` there; count + 1 when all do.
  int NextDifference(const Cell* wanted, int column, int count) const;
  // How many of the first `count` cells do not show those of `wanted`,
  // counted up to `most`.
  int Differences(const Cell* wanted, int count, int most) const;
  // The cell the terminal shows now at `column`, written there.
  void Set(int column, const Cell& cell);
  // The same, left by an erase (ED, EL, ECH, a scroll) rather than written.
  void SetErased(int column, const Cell& cell);
  // Whether the known cell at `column` was erased rather than written: some
  // terminals (alacritty) draw the cursor over such a cell without its colour.
  bool Erased(int column) const { return erased_[Slot(column)]; }
  // A digest of the first `count` cells; nullopt unless every cell is known.
  // The whole row's digest is kept until the row changes.
  std::optional<std::uint64_t> Digest(int count) const;

 private:
  std::size_t Slot(int column) const { return static_cast<std::size_t>(column - 1); }

  std::vector<Cell> cells_;
  std::vector<bool> known_;
  std::vector<bool> erased_;
  int unknown_;
  mutable std::optional<std::uint64_t> digest_;
};

class ShownRows {
 public:
  int Rows() const { return static_cast<int>(rows_.size()); }
  int Columns() const { return columns_; }
  // `rows` rows of `columns` cells, each known to show `fill`, or none known.
  void Reset(int rows, int columns, std::optional<Cell> fill);
  // Nothing known: no rows.
  void Clear() { rows_.clear(); }

  // 1-based rows.
  const ShownRow& Row(int row) const { return *rows_[Slot(row)]; }
  // The row to change; copied first while a kept copy of the rows shares it.
  ShownRow& Edit(int row);
  // Rows top..bottom moved by `shift` rows, up for a positive shift, as the
  // terminal moved them; the |shift| rows that came in show `incoming`, or
  // are not known.
  void Move(int top, int bottom, int shift, std::optional<Cell> incoming);

 private:
  std::size_t Slot(int row) const { return static_cast<std::size_t>(row - 1); }

  std::vector<std::shared_ptr<ShownRow>> rows_;
  int columns_ = TextScreen::kColumns;
};
