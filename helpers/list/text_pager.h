// Where list stands in a file and how it moves: the top row is named by
// its line's offset and its row in that line, so only the lines on the
// page and those it moves past are read and laid out; the last page is
// found from the end. The row count comes from a scan that runs in slices,
// and the top row's number is known from where the view came from (the
// start or the last page) until the count ties both together.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "helpers/list/row_count.h"
#include "helpers/list/text_file.h"
#include "helpers/list/text_layout.h"
#include "helpers/list/text_lines.h"

struct RowPosition {
  std::uint64_t line = 0;  // the offset of the line's first byte
  std::size_t row = 0;     // the row within the wrapped line
  auto operator<=>(const RowPosition&) const = default;
};

// One line of the file as it shows: code page 437 bytes and its rows.
struct LaidOutLine {
  std::string display;
  std::vector<RowSpan> rows;
  std::uint64_t next;  // the next line's offset
};

class TextPager {
 public:
  TextPager(const TextFile& file, std::size_t width, std::size_t page_rows);

  bool Empty() const { return !lines_.HasLine(0); }

  // The rows of the page from the top: each a line and its row.
  struct ShownRow {
    std::shared_ptr<const LaidOutLine> line;
    std::size_t row;
  };
  std::vector<ShownRow> Page();

  // The moves keep the page full: the top stops at the last page.
  void Down(std::size_t rows);
  void Up(std::size_t rows);
  void Home();
  void End();

  // A match of `folded_query` (see FoldCase) after the top row or before
  // it becomes the top row (at most the last page's). False when there is
  // none; the view stays then.
  bool FindNext(std::string_view folded_query);
  bool FindPrevious(std::string_view folded_query);

  // Counts on through about `bytes` more of the file.
  void Count(std::size_t bytes);
  std::optional<std::uint64_t> RowCountKnown() const;
  // The top row's number from 0, when it is known.
  std::optional<std::uint64_t> TopIndex() const;

 private:
  std::shared_ptr<const LaidOutLine> Lay(std::uint64_t line);
  std::optional<RowPosition> NextRow(RowPosition at);
  std::optional<RowPosition> PreviousRow(RowPosition at);
  RowPosition LastTop();
  // Rows from `from` down to `to` (from <= to).
  std::uint64_t RowsBetween(RowPosition from, RowPosition to);
  // Makes `target` (at most the last page's top) the top row, `rows` rows
  // below the top row (above it when negative).
  void JumpTo(RowPosition target, std::int64_t rows);
  void Moved(std::int64_t rows);

  TextLines lines_;
  RowCount count_;
  std::size_t width_;
  std::size_t page_rows_;
  RowPosition top_;
  std::optional<RowPosition> last_top_;
  // The top row's distance from the first row and from the last page's top.
  std::optional<std::uint64_t> from_start_ = 0;
  std::optional<std::uint64_t> before_last_top_;
  std::unordered_map<std::uint64_t, std::shared_ptr<const LaidOutLine>> laid_out_;
  std::size_t laid_out_bytes_ = 0;
};
