/*
 * Keeps a top row and moves it through the file row by row, handing out a page of rows from there.
 * Text comes in through Lay, which reads, converts and wraps a line once and then serves it from
 * memory; NextRow and PreviousRow chain such lines into one run of rows. The top line's number is
 * tracked from the start, from the end, or both, and each change of the top must shift these
 * counts with it. LastTop, which bounds the moves down, needs a file that has lines, so callers
 * test Empty first.
 */
#include "helpers/list/text_pager.h"

namespace {

// Lines laid out and kept: a few pages' worth, so memory stays bounded.
constexpr std::size_t kKeptLines = 2048;
constexpr std::size_t kKeptBytes = 8u << 20;

}  // namespace

std::size_t RowOf(const LaidOutLine& line, std::size_t column) {
  // A column among the blanks dropped at a break counts to the row before it: with rows beginning
  // at 0 and 78, column 77 gives row 0 and column 78 gives row 1.
  std::size_t row = 0;
  while (row + 1 < line.rows.size() && line.rows[row + 1].begin <= column) ++row;
  return row;
}

TextPager::TextPager(const TextLines& lines, std::size_t width, std::size_t page_rows)
    : lines_(lines), width_(width), page_rows_(page_rows) {}

std::shared_ptr<const LaidOutLine> TextPager::Lay(std::uint64_t line) {
  if (const auto found = laid_out_.find(line); found != laid_out_.end()) return found->second;
  // Tested before the new line is added, so the kept bytes can pass the limit by one line. Callers
  // share ownership of the lines they hold, so these outlive the clearing.
  if (laid_out_.size() >= kKeptLines || laid_out_bytes_ >= kKeptBytes) {
    laid_out_.clear();
    laid_out_bytes_ = 0;
  }
  TextLines::Line read = lines_.At(line);
  auto laid = std::make_shared<LaidOutLine>();
  laid->display = DisplayLine(read.text);
  laid->rows = WrapSpans(laid->display, width_);
  laid->next = read.next;
  laid->continues = lines_.Continues(line);
  laid_out_bytes_ += laid->display.size();
  laid_out_.emplace(line, laid);
  return laid;
}

std::optional<RowPosition> TextPager::NextRow(RowPosition at) {
  const auto line = Lay(at.line);
  if (at.row + 1 < line->rows.size()) return RowPosition{at.line, at.row + 1};
  if (lines_.HasLine(line->next)) return RowPosition{line->next, 0};
  return std::nullopt;
}

std::optional<RowPosition> TextPager::PreviousRow(RowPosition at) {
  if (at.row > 0) return RowPosition{at.line, at.row - 1};
  // The first line is named 0 even when a byte order mark precedes its text, since Before gives 0
  // for it.
  if (at.line == 0) return std::nullopt;
  const std::uint64_t before = lines_.Before(at.line);
  return RowPosition{before, Lay(before)->rows.size() - 1};
}

RowPosition TextPager::LastTop() {
  // Found once and kept, as width and page height never change within one pager.
  if (!last_top_) {
    const std::uint64_t last = lines_.Last();
    RowPosition top{last, Lay(last)->rows.size() - 1};
    for (std::size_t i = 1; i < page_rows_; ++i) {
      const std::optional<RowPosition> above = PreviousRow(top);
      if (!above) break;
      top = *above;
    }
    last_top_ = top;
  }
  return *last_top_;
}

std::uint64_t TextPager::LinesBetween(std::uint64_t from, std::uint64_t to) {
  std::uint64_t lines = 0;
  // `from` itself is not counted, but `to` is: with lines at 0, 10 and 20, from 0 to 20 gives 2.
  // Every line on the way is laid out, so this suits short distances.
  for (std::uint64_t line = Lay(from)->next; line <= to && lines_.HasLine(line);
       line = Lay(line)->next) {
    if (!Lay(line)->continues) ++lines;
  }
  return lines;
}

void TextPager::Moved(std::int64_t lines) {
  if (number_) *number_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(*number_) + lines);
  if (before_last_)
    *before_last_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(*before_last_) - lines);
}

std::vector<TextPager::ShownRow> TextPager::Page() {
  std::vector<ShownRow> page;
  if (Empty()) return page;
  std::optional<RowPosition> at = top_;
  while (at && page.size() < page_rows_) {
    page.push_back({Lay(at->line), at->row});
    at = NextRow(*at);
  }
  return page;
}

std::size_t TextPager::LinesOnPage() {
  std::size_t lines = 0;
  const std::vector<ShownRow> page = Page();
  for (std::size_t i = 0; i < page.size(); ++i) {
    // The first row counts even in the middle of a line, because that line is partly on the page.
    if (i == 0 || (page[i].row == 0 && !page[i].line->continues)) ++lines;
  }
  return lines;
}

std::int64_t TextPager::LinesFromTop(std::uint64_t line) {
  if (line <= top_.line) return 0;
  return static_cast<std::int64_t>(LinesBetween(top_.line, line));
}

void TextPager::Step(std::int64_t rows) {
  std::int64_t lines = 0;
  // Below LastTop a next row always exists, so the result can be dereferenced.
  for (; rows > 0 && top_ < LastTop(); --rows) {
    top_ = *NextRow(top_);
    if (top_.row == 0 && !Lay(top_.line)->continues) ++lines;
  }
  for (; rows < 0; ++rows) {
    const std::optional<RowPosition> above = PreviousRow(top_);
    if (!above) break;
    // Tested before the top moves: leaving a line's first row upwards undoes what entering it
    // downwards counted.
    if (top_.row == 0 && !Lay(top_.line)->continues) --lines;
    top_ = *above;
  }
  Moved(lines);
}

void TextPager::Down(std::size_t rows) {
  if (!Empty()) Step(static_cast<std::int64_t>(rows));
}

void TextPager::Up(std::size_t rows) {
  if (!Empty()) Step(-static_cast<std::int64_t>(rows));
}

void TextPager::Home() {
  top_ = {};
  number_ = 0;
  before_last_.reset();
}

void TextPager::End() {
  if (Empty()) return;
  top_ = LastTop();
  before_last_ = LinesBetween(top_.line, lines_.Last());
  number_.reset();
}

void TextPager::StartAt(RowPosition at, std::optional<std::uint64_t> number) {
  top_ = at;
  number_ = number;
  before_last_.reset();
  if (Empty()) {
    top_ = {};
    return;
  }
  const RowPosition last_top = LastTop();
  // Only lines of the last page are walked here. With number 50 and the last top 3 lines higher,
  // the number becomes 47.
  if (top_ > last_top) {
    const std::uint64_t back = LinesBetween(last_top.line, top_.line);
    top_ = last_top;
    if (number_) *number_ -= back;
  }
}

void TextPager::Reveal(RowPosition target, std::int64_t lines_from_top) {
  if (Empty()) return;
  const std::int64_t page = static_cast<std::int64_t>(page_rows_);
  if (target >= top_) {
    // Rows from the top to the target, up to two pages.
    std::int64_t rows = 0;
    for (RowPosition at = top_; at < target && rows < 2 * page; ++rows) {
      const std::optional<RowPosition> next = NextRow(at);
      if (!next) break;
      at = *next;
    }
    if (rows < page) return;
    if (rows < 2 * page) {
      // Puts the target on the bottom row: on a page of 23 rows, a target 25 rows down needs 3
      // steps.
      Step(rows - page + 1);
      return;
    }
  } else {
    std::int64_t rows = 0;
    for (RowPosition at = top_; at > target && rows < page; ++rows) at = *PreviousRow(at);
    if (rows < page) {
      Step(-rows);
      return;
    }
  }
  // Far away: the target becomes the top row.
  const RowPosition last_top = LastTop();
  // The count must shrink before `target` is overwritten, as it has to lead to the row that really
  // becomes the top.
  if (target > last_top) {
    lines_from_top -= static_cast<std::int64_t>(LinesBetween(last_top.line, target.line));
    target = last_top;
  }
  Moved(lines_from_top);
  top_ = target;
}

std::optional<std::uint64_t> TextPager::TopNumber(std::optional<std::uint64_t> line_count) {
  // With 57 lines and 22 after the top line, the number from 0 is 57 - 1 - 22 = 34. The comparison
  // keeps the subtraction from wrapping below zero.
  if (!number_ && line_count && before_last_ && *line_count > *before_last_) {
    number_ = *line_count - 1 - *before_last_;
  }
  return number_;
}
