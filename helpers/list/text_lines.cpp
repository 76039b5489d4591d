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
  std::uint64_t at = std::max(offset, text_begin_);
  while (at < file_.Size()) {
    const std::string_view bytes = Bytes(at);
    if (bytes.empty()) break;  // the file became shorter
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
  // The line before ends with the byte before `offset`; its start follows
  // the line end before that.
  std::uint64_t end = offset > 0 ? offset - 1 : 0;
  char chunk[8192];
  while (end > 0) {
    const std::uint64_t from = end > sizeof chunk ? end - sizeof chunk : 0;
    const std::size_t got = file_.ReadAt(from, chunk, static_cast<std::size_t>(end - from));
    if (const void* found = memrchr(chunk, '\n', got)) {
      return from + static_cast<std::uint64_t>(static_cast<const char*>(found) - chunk) + 1;
    }
    end = from;
  }
  return 0;
}
