// Where list stands in a file and how it moves: the top row is named by
// its line's offset and its row in that line, so only the lines on the
// page and those it moves past are read and laid out; the last page is
// found from the end. The top line's number in the file is known from
// where the view came from (the start, the last page, or a search that
// counted the lines it passed) until the line count ties both together.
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
  std::uint64_t next;      // the next line's offset
  bool continues = false;  // a piece of a long file line after its first
};

// The row of `line` that shows its display column `column`.
std::size_t RowOf(const LaidOutLine& line, std::size_t column);

class TextPager {
 public:
  TextPager(const TextLines& lines, std::size_t width, std::size_t page_rows);

  bool Empty() const { return !lines_.HasLine(0); }
  std::size_t Width() const { return width_; }
  std::size_t PageRows() const { return page_rows_; }
  RowPosition Top() const { return top_; }

  // The rows of the page from the top: each a line and its row.
  struct ShownRow {
    std::shared_ptr<const LaidOutLine> line;
    std::size_t row;
  };
  std::vector<ShownRow> Page();
  std::shared_ptr<const LaidOutLine> Lay(std::uint64_t line);

  // The moves keep the page full: the top stops at the last page.
  void Down(std::size_t rows);
  void Up(std::size_t rows);
  void Home();
  void End();
  // Makes the line at `line` (from its row `row`) the top, as near as the
  // last page allows; `number`: its line number from 0, when known.
  void StartAt(RowPosition at, std::optional<std::uint64_t> number);

  // Brings `target` into view, moving as little as needed: a row up to a
  // page beyond the page scrolls in, one further away becomes the top row.
  // `lines_from_top`: the file lines from the top row's line to the
  // target's (negative before it).
  void Reveal(RowPosition target, std::int64_t lines_from_top);
  // The file lines from the top row's line to `line`, a line on the page.
  std::int64_t LinesFromTop(std::uint64_t line);

  // The top line's number from 0, when it is known; `line_count`: the
  // file's lines, once counted.
  std::optional<std::uint64_t> TopNumber(std::optional<std::uint64_t> line_count);
  // How many file lines the page shows parts of.
  std::size_t LinesOnPage();

 private:
  std::optional<RowPosition> NextRow(RowPosition at);
  std::optional<RowPosition> PreviousRow(RowPosition at);
  RowPosition LastTop();
  // The file lines that start after the line `from` up to the line `to`.
  std::uint64_t LinesBetween(std::uint64_t from, std::uint64_t to);
  // The top moves by `rows` rows (up when negative), one at a time.
  void Step(std::int64_t rows);
  void Moved(std::int64_t lines);

  const TextLines& lines_;
  std::size_t width_;
  std::size_t page_rows_;
  RowPosition top_;
  std::optional<RowPosition> last_top_;
  // The top line's number, and the lines from it to the last line.
  std::optional<std::uint64_t> number_ = 0;
  std::optional<std::uint64_t> before_last_;
  std::unordered_map<std::uint64_t, std::shared_ptr<const LaidOutLine>> laid_out_;
  std::size_t laid_out_bytes_ = 0;
};
