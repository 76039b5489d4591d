#include "helpers/list/text_lines.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t kWindowBytes = 64u << 10;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TextLines::TextLines(const TextFile& file) : file_(file), window_(kWindowBytes) {
  if (Bytes(0).starts_with(kByteOrderMark)) text_begin_ = kByteOrderMark.size();
}

std::string_view TextLines::Bytes(std::uint64_t offset) const {
  if (offset < window_start_ || offset >= window_start_ + window_length_) {
    window_start_ = offset;
    window_length_ = file_.ReadAt(offset, window_.data(), window_.size());
  }
  const std::size_t skip = static_cast<std::size_t>(offset - window_start_);
  return {window_.data() + skip, window_length_ - skip};
}

bool TextLines::HasLine(std::uint64_t offset) const {
  return std::max(offset, text_begin_) < file_.Size();
}

TextLines::Line TextLines::At(std::uint64_t offset) const {
  Line line{{}, file_.Size()};
  // The first multiple of kLongestLine a whole kLongestLine after `offset`.
  const std::uint64_t split = (offset + 2 * kLongestLine - 1) / kLongestLine * kLongestLine;
  std::uint64_t at = std::max(offset, text_begin_);
  while (at < file_.Size()) {
    if (at == split) {
      // A line end right there ends the line as usual.
      line.next = Bytes(at).starts_with('\n') ? at + 1 : at;
      break;
    }
    std::string_view bytes = Bytes(at);
    if (bytes.empty()) break;  // the file became shorter
    bytes = bytes.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), split - at)));
    const std::size_t end = bytes.find('\n');
    line.text.append(bytes.substr(0, end));
    if (end != std::string_view::npos) {
      line.next = at + end + 1;
      break;
    }
    at += bytes.size();
  }
  if (line.text.ends_with('\r')) line.text.pop_back();
  return line;
}

std::uint64_t TextLines::Before(std::uint64_t offset) const {
  // The line before ends with the byte before `offset`. Its file line
  // starts after the line end before that; a line end further back than
  // two kLongestLine means a split in between in any case.
  const std::uint64_t end = offset > 0 ? offset - 1 : 0;
  const std::uint64_t limit = end > 2 * kLongestLine ? end - 2 * kLongestLine : 0;
  std::uint64_t file_line = limit;  // no line end that near: at or before it
  bool found = false;
  char chunk[8192];
  for (std::uint64_t to = end; to > limit && !found;) {
    const std::uint64_t from = std::max<std::uint64_t>(to > sizeof chunk ? to - sizeof chunk : 0, limit);
    const std::size_t got = file_.ReadAt(from, chunk, static_cast<std::size_t>(to - from));
    if (const void* newline = memrchr(chunk, '\n', got)) {
      file_line = from + static_cast<std::uint64_t>(static_cast<const char*>(newline) - chunk) + 1;
      found = true;
    }
    to = from;
  }
  // The last split before `offset`: a multiple of kLongestLine a whole
  // kLongestLine into the file line; the line end at `end` is none.
  std::uint64_t split = end / kLongestLine * kLongestLine;
  if (split == end && end > 0) {
    char last = 0;
    if (file_.ReadAt(end, &last, 1) == 1 && last == '\n') split -= kLongestLine;
  }
  return split >= file_line + kLongestLine ? split : file_line;
}
