// A UTF-8 text laid out for an 80-column screen: code page 437 bytes, tabs
// expanded, long lines wrapped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kTabWidth = 8;

// One line of the file (without its line end) as code page 437 bytes: tabs
// go to the next multiple of 8 columns; characters without a code page 437
// glyph, control characters and invalid UTF-8 become '?'.
std::string DisplayLine(std::string_view utf8);

// A display line as rows of at most `width` columns: a longer line breaks at
// its last blank that leaves at most `width` columns before it, or after
// `width` columns when there is none. The blanks at a break are dropped.
std::vector<std::string> WrapLine(std::string_view line, std::size_t width);

// Where each row of WrapLine's rows lies in the display line.
struct RowSpan {
  std::size_t begin;
  std::size_t length;
};
std::vector<RowSpan> WrapSpans(std::string_view line, std::size_t width);

// How many rows one line of the file (UTF-8, without its line end) takes;
// a line that cannot be wider than `width` is counted without laying it out.
std::size_t CountRows(std::string_view utf8, std::size_t width);

// The rows of a whole text. Lines end with LF or CR LF; a byte order mark
// at the start is dropped; a last line end opens no further row.
std::vector<std::string> LayoutText(std::string_view utf8, std::size_t width);
