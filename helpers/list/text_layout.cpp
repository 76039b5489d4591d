/*
 * Turns UTF-8 text into rows of code page 437 characters no wider than the screen. DisplayLine
 * makes one byte per column, so WrapSpans can measure width in bytes; the other functions build on
 * these two.
 */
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
      // Fills up to the next tab stop, with at least one blank: for a tab width of 8, column 3
      // gets 5 blanks and column 8 gets 8.
      out.append(kTabWidth - out.size() % kTabWidth, ' ');
    } else if (!cp || *cp < 0x20 || *cp == 0x7F) {
      out += '?';
    } else {
      out += static_cast<char>(UnicodeToCp437(*cp).value_or('?'));
    }
  }
  return out;
}

// `width` must be at least 1, or a hard cut would take nothing off and the loop would not end. For
// "hello world foo" and width 8 the spans are {0, 5}, {6, 5} and {12, 3}; the blanks at the breaks
// belong to no row. An empty line gives one empty span.
std::vector<RowSpan> WrapSpans(std::string_view line, std::size_t width) {
  std::vector<RowSpan> spans;
  std::size_t begin = 0;
  while (line.size() > width) {
    // A blank in column width + 1 still leaves a full row before it.
    const std::size_t blank = line.rfind(' ', width);
    const std::size_t last_word_end =
        blank == std::string_view::npos ? blank : line.substr(0, blank).find_last_not_of(' ');
    // Without a word before the blank, as with a long word after an indent, the row is cut at full
    // width and keeps the indent.
    if (last_word_end != std::string_view::npos) {
      spans.push_back({begin, last_word_end + 1});
      line.remove_prefix(blank);
      begin += blank;
      const std::size_t next = line.find_first_not_of(' ');
      // Only blanks were left, and they make no row of their own.
      if (next == std::string_view::npos) return spans;
      line.remove_prefix(next);
      begin += next;
    } else {
      spans.push_back({begin, width});
      line.remove_prefix(width);
      begin += width;
    }
  }
  spans.push_back({begin, line.size()});
  return spans;
}

std::vector<std::string> WrapLine(std::string_view line, std::size_t width) {
  std::vector<std::string> rows;
  for (const RowSpan& span : WrapSpans(line, width)) {
    rows.emplace_back(line.substr(span.begin, span.length));
  }
  return rows;
}

std::size_t CountRows(std::string_view utf8, std::size_t width) {
  // Every byte gives at most one column, and only a tab gives more.
  if (utf8.size() <= width && utf8.find('\t') == std::string_view::npos) return 1;
  return WrapSpans(DisplayLine(utf8), width).size();
}

std::vector<std::string> LayoutText(std::string_view utf8, std::size_t width) {
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  std::vector<std::string> rows;
  while (!utf8.empty()) {
    const std::size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    // The line end goes with its line, so a final '\n' adds no empty row, while "a\n\nb" gives
    // three rows.
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    for (std::string& row : WrapLine(DisplayLine(line), width)) rows.push_back(std::move(row));
  }
  return rows;
}
