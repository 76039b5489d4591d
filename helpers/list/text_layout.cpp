#include "helpers/list/text_layout.h"

#include <cstdint>
#include <optional>

#include "console/cp437.h"

namespace {

// The code point at `text[i]` and the bytes it takes; nullopt and the length
// of the broken sequence (at least 1) for invalid UTF-8: stray continuation
// bytes, overlong forms, surrogates, values beyond U+10FFFF, cut-off endings.
struct Decoded {
  std::optional<char32_t> code_point;
  std::size_t length;
};

Decoded DecodeAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[i + k]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t cp = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return {std::nullopt, 1};
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (i + k >= text.size()) return {std::nullopt, k};
    const std::uint8_t next = byte(k);
    const bool fits = k == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
    if (!fits) return {std::nullopt, k};
    cp = (cp << 6) | (next & 0x3F);
  }
  return {cp, length};
}

}  // namespace

std::string DisplayLine(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Decoded decoded = DecodeAt(utf8, i);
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
