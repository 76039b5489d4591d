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

std::string_view TextLines::BytesBefore(std::uint64_t end, std::uint64_t most) const {
  if (end <= window_start_ || end > window_start_ + window_length_) {
    // Mostly before `end`, so that the lines before it are read from here
    // too, and a little after, for the line that ends at `end`.
    const std::uint64_t back = window_.size() / 4 * 3;
    window_start_ = end > back ? end - back : 0;
    window_length_ = file_.ReadAt(window_start_, window_.data(), window_.size());
    if (window_start_ + window_length_ < end) return {};
  }
  const std::size_t length =
      static_cast<std::size_t>(std::min<std::uint64_t>(end - window_start_, most));
  return {window_.data() + (end - window_start_ - length), length};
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
    bytes = bytes.substr(
        0, static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), split - at)));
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
  for (std::uint64_t to = end; to > limit;) {
    const std::string_view bytes = BytesBefore(to, to - limit);
    if (bytes.empty()) break;  // the file became shorter
    if (const void* newline = memrchr(bytes.data(), '\n', bytes.size())) {
      file_line = to - bytes.size() +
                  static_cast<std::uint64_t>(static_cast<const char*>(newline) - bytes.data()) + 1;
      break;
    }
    to -= bytes.size();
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

bool TextLines::Continues(std::uint64_t offset) const {
  if (offset <= text_begin_ || offset % kLongestLine != 0) return false;
  char before = '\n';
  return file_.ReadAt(offset - 1, &before, 1) == 1 && before != '\n';
}
