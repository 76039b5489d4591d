/*
 * Cuts the file into lines across chunk borders and adds up the rows each one wraps to. carry_
 * holds the open line between chunks, and line_start_ tells when that line has grown long enough
 * to be split.
 */
#include "helpers/list/row_count.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "helpers/list/text_layout.h"
#include "helpers/list/text_lines.h"

namespace {

// A divisor of kLongestLine, so that each place where a long line may be
// split is the start of a chunk.
constexpr std::size_t kChunkBytes = 256u << 10;
static_assert(kLongestLine % kChunkBytes == 0);

}  // namespace

RowCount::RowCount(const TextFile& file, std::size_t width)
    : file_(file), width_(width), chunk_(kChunkBytes) {}

void RowCount::CountLine(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  rows_ += CountRows(line, width_);
}

void RowCount::Step(std::size_t bytes) {
  std::size_t budget = bytes;
  while (!Done()) {
    const std::uint64_t start = offset_;
    const std::size_t got = file_.ReadAt(start, chunk_.data(), chunk_.size());
    offset_ = got == 0 ? file_.Size() : start + got;
    std::string_view rest(chunk_.data(), got);
    if (start == 0 && rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    // An overlong line is split here, and what was carried counts as a line of its own. If the
    // next byte is '\n', the line ends exactly at this place and stays whole.
    if (start > 0 && start % kLongestLine == 0 && start - line_start_ >= kLongestLine &&
        !rest.empty() && rest.front() != '\n') {
      CountLine(carry_);
      carry_.clear();
      line_start_ = start;
    }
    while (!rest.empty()) {
      const void* found = std::memchr(rest.data(), '\n', rest.size());
      if (found == nullptr) break;
      const std::size_t end =
          static_cast<std::size_t>(static_cast<const char*>(found) - rest.data());
      // offset_ already points past the chunk, so offset_ - rest.size() is where `rest` starts.
      // With offset_ 100, 40 bytes left and '\n' at index 9, the next line starts at 60 + 9 + 1 =
      // 70.
      line_start_ = offset_ - rest.size() + end + 1;
      if (carry_.empty()) {
        CountLine(rest.substr(0, end));
      } else {
        carry_.append(rest.substr(0, end));
        CountLine(carry_);
        carry_.clear();
      }
      rest.remove_prefix(end + 1);
    }
    carry_.append(rest);
    // The last line needs no line end.
    if (offset_ >= file_.Size() && !carry_.empty()) {
      CountLine(carry_);
      carry_.clear();
    }
    if (got >= budget) return;
    budget -= got;
  }
}
