#include "helpers/list/text_layout.h"

#include <optional>

#include "console/cp437.h"
#include "console/utf8.h"

std::string DisplayLine(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Char decoded = DecodeUtf8(utf8, i);
    i += decoded.length;
    const std::optional<char32_t> cp = decoded.code_point;
    if (cp == U'\t') {
      out.append(kTabWidth - out.size() % kTabWidth, ' ');
    } else if (!cp || *cp < 0x20 || *cp == 0x7F) {
      out += '?';
    } else {
      out += static_cast<char>(UnicodeToCp437(*cp).value_or('?'));
    }
  }
  return out;
}

std::vector<std::string> WrapLine(std::string_view line, std::size_t width) {
  std::vector<std::string> rows;
  while (line.size() > width) {
    // A blank in column width + 1 still leaves a full row before it.
    const std::size_t blank = line.rfind(' ', width);
    const std::size_t last_word_end =
        blank == std::string_view::npos ? blank : line.substr(0, blank).find_last_not_of(' ');
    if (last_word_end != std::string_view::npos) {
      rows.emplace_back(line.substr(0, last_word_end + 1));
      line.remove_prefix(blank);
      const std::size_t next = line.find_first_not_of(' ');
      if (next == std::string_view::npos) return rows;
      line.remove_prefix(next);
    } else {
      rows.emplace_back(line.substr(0, width));
      line.remove_prefix(width);
    }
  }
  rows.emplace_back(line);
  return rows;
}

std::vector<std::string> LayoutText(std::string_view utf8, std::size_t width) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  std::vector<std::string> rows;
  while (!utf8.empty()) {
    const std::size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    for (std::string& row : WrapLine(DisplayLine(line), width)) rows.push_back(std::move(row));
  }
  return rows;
}
