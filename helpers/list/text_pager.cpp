#include "helpers/list/text_pager.h"

#include "helpers/list/text_search.h"

namespace {

// Lines laid out and kept: a few pages' worth, so memory stays bounded.
constexpr std::size_t kKeptLines = 512;
constexpr std::size_t kKeptBytes = 8u << 20;

std::size_t RowOf(const LaidOutLine& line, std::size_t column) {
  std::size_t row = 0;
  while (row + 1 < line.rows.size() && line.rows[row + 1].begin <= column) ++row;
  return row;
}

}  // namespace

TextPager::TextPager(const TextFile& file, std::size_t width, std::size_t page_rows)
    : lines_(file), count_(file, width), width_(width), page_rows_(page_rows) {}

std::shared_ptr<const LaidOutLine> TextPager::Lay(std::uint64_t line) {
  if (const auto found = laid_out_.find(line); found != laid_out_.end()) return found->second;
  if (laid_out_.size() >= kKeptLines || laid_out_bytes_ >= kKeptBytes) {
    laid_out_.clear();
    laid_out_bytes_ = 0;
  }
  TextLines::Line read = lines_.At(line);
  auto laid = std::make_shared<LaidOutLine>();
  laid->display = DisplayLine(read.text);
  laid->rows = WrapSpans(laid->display, width_);
  laid->next = read.next;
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
  if (at.line == 0) return std::nullopt;
  const std::uint64_t before = lines_.Before(at.line);
  return RowPosition{before, Lay(before)->rows.size() - 1};
}

RowPosition TextPager::LastTop() {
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

std::uint64_t TextPager::RowsBetween(RowPosition from, RowPosition to) {
  if (from.line == to.line) return to.row - from.row;
  const auto first = Lay(from.line);
  std::uint64_t rows = first->rows.size() - from.row;
  for (std::uint64_t line = first->next; line < to.line;) {
    const TextLines::Line read = lines_.At(line);
    rows += CountRows(read.text, width_);
    line = read.next;
  }
  return rows + to.row;
}

void TextPager::Moved(std::int64_t rows) {
  if (from_start_)
    *from_start_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(*from_start_) + rows);
  if (before_last_top_) {
    *before_last_top_ =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(*before_last_top_) - rows);
  }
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

void TextPager::Down(std::size_t rows) {
  if (Empty()) return;
  std::int64_t moved = 0;
  for (; moved < static_cast<std::int64_t>(rows) && top_ < LastTop(); ++moved)
    top_ = *NextRow(top_);
  Moved(moved);
}

void TextPager::Up(std::size_t rows) {
  if (Empty()) return;
  std::int64_t moved = 0;
  for (; moved < static_cast<std::int64_t>(rows); ++moved) {
    const std::optional<RowPosition> above = PreviousRow(top_);
    if (!above) break;
    top_ = *above;
  }
  Moved(-moved);
}

void TextPager::Home() {
  top_ = {};
  from_start_ = 0;
  before_last_top_.reset();
}

void TextPager::End() {
  if (Empty()) return;
  top_ = LastTop();
  before_last_top_ = 0;
  from_start_.reset();
}

void TextPager::JumpTo(RowPosition target, std::int64_t rows) {
  const RowPosition last_top = LastTop();
  if (target > last_top) {
    rows -= static_cast<std::int64_t>(RowsBetween(last_top, target));
    target = last_top;
  }
  Moved(rows);
  top_ = target;
}

bool TextPager::FindNext(std::string_view folded_query) {
  if (Empty()) return false;
  const auto top_line = Lay(top_.line);
  for (const std::size_t start : FindAll(top_line->display, folded_query)) {
    const std::size_t row = RowOf(*top_line, start);
    if (row > top_.row) {
      JumpTo({top_.line, row}, static_cast<std::int64_t>(row - top_.row));
      return true;
    }
  }
  // The rows passed on the way, so the top row's number stays known.
  std::int64_t passed = static_cast<std::int64_t>(top_line->rows.size() - top_.row);
  LineMatcher matcher{std::string(folded_query)};
  for (std::uint64_t line = top_line->next; lines_.HasLine(line);) {
    const TextLines::Line read = lines_.At(line);
    if (const std::optional<std::size_t> start = matcher.First(read.text)) {
      const std::size_t row = RowOf(*Lay(line), *start);
      JumpTo({line, row}, passed + static_cast<std::int64_t>(row));
      return true;
    }
    passed += static_cast<std::int64_t>(CountRows(read.text, width_));
    line = read.next;
  }
  return false;
}

bool TextPager::FindPrevious(std::string_view folded_query) {
  if (Empty()) return false;
  const auto top_line = Lay(top_.line);
  std::optional<std::size_t> in_top;
  for (const std::size_t start : FindAll(top_line->display, folded_query)) {
    const std::size_t row = RowOf(*top_line, start);
    if (row < top_.row) in_top = row;
  }
  if (in_top) {
    JumpTo({top_.line, *in_top}, -static_cast<std::int64_t>(top_.row - *in_top));
    return true;
  }
  std::int64_t passed = static_cast<std::int64_t>(top_.row);
  LineMatcher matcher{std::string(folded_query)};
  for (std::uint64_t line = top_.line; line > 0;) {
    line = lines_.Before(line);
    const TextLines::Line read = lines_.At(line);
    if (const std::optional<std::size_t> start = matcher.Last(read.text)) {
      const auto found = Lay(line);
      const std::size_t row = RowOf(*found, *start);
      JumpTo({line, row}, -(passed + static_cast<std::int64_t>(found->rows.size() - row)));
      return true;
    }
    passed += static_cast<std::int64_t>(CountRows(read.text, width_));
  }
  return false;
}

void TextPager::Count(std::size_t bytes) {
  if (count_.Done()) return;
  count_.Step(bytes);
  if (count_.Done() && !from_start_ && before_last_top_) {
    const std::uint64_t rows = count_.Rows();
    const std::uint64_t last_top = rows > page_rows_ ? rows - page_rows_ : 0;
    from_start_ = last_top - *before_last_top_;
  }
}

std::optional<std::uint64_t> TextPager::RowCountKnown() const {
  if (!count_.Done()) return std::nullopt;
  return count_.Rows();
}

std::optional<std::uint64_t> TextPager::TopIndex() const {
  if (from_start_) return from_start_;
  if (const std::optional<std::uint64_t> rows = RowCountKnown(); rows && before_last_top_) {
    const std::uint64_t last_top = *rows > page_rows_ ? *rows - page_rows_ : 0;
    return last_top - *before_last_top_;
  }
  return std::nullopt;
}
