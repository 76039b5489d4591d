/*
 * Counts line ends chunk by chunk, either for a whole text in resumable slices or up to a given
 * offset in one go.
 */
#include "helpers/list/line_count.h"

#include <algorithm>
#include <string_view>

#include "helpers/list/byte_scan.h"

namespace {

constexpr std::size_t kChunkBytes = 128u << 10;

}  // namespace

LineCount::LineCount(const TextFile& file, std::uint64_t text_begin)
    : file_(file), offset_(text_begin), chunk_(kChunkBytes) {}

void LineCount::Step(std::size_t bytes) {
  std::size_t budget = bytes;
  while (!Done()) {
    const std::size_t got = file_.ReadAt(offset_, chunk_.data(), chunk_.size());
    if (got == 0) {
      offset_ = file_.Size();  // the file became shorter: what was read counts
      return;
    }
    const std::string_view read(chunk_.data(), got);
    // "a\nb" has one line end and gets one more line for its open end, making 2; "a\nb\n" has two
    // and gets none.
    lines_ += CountLineEnds(read);
    offset_ += got;
    // The last line needs no line end.
    if (Done() && read.back() != '\n') ++lines_;
    if (got >= budget) return;
    budget -= got;
  }
}

std::uint64_t LineEndsBefore(const TextFile& file, std::uint64_t offset) {
  std::vector<char> chunk(kChunkBytes);
  std::uint64_t ends = 0;
  for (std::uint64_t at = 0; at < offset;) {
    // The last read is cut at `offset`, so a line end standing there is not counted.
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), offset - at));
    const std::size_t got = file.ReadAt(at, chunk.data(), want);
    // A file that became shorter gives 0 bytes, and without this the loop would not end.
    if (got == 0) break;
    ends += CountLineEnds({chunk.data(), got});
    at += got;
  }
  return ends;
}
