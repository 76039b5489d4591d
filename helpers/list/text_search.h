// Finding text in code page 437 lines without regard to case: ASCII letters
// and the letters with accents that have both cases in code page 437 (Ä/ä,
// Ö/ö, Ü/ü, É/é, Å/å, Æ/æ, Ç/ç, Ñ/ñ) compare equal to their small forms.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string FoldCase(std::string_view cp437);

// Where `folded_query` starts in `line`, left to right, matches not
// overlapping; none for an empty query.
std::vector<std::size_t> FindAll(std::string_view line, std::string_view folded_query);

// Where a search looks through many lines: the first or the last match of
// `folded_query` in one file line (UTF-8, as read) as it shows in code page
// 437, with the display line that the column counts in. A line of plain
// ASCII shows as it is read and is not converted.
class LineMatcher {
 public:
  explicit LineMatcher(std::string folded_query) : query_(std::move(folded_query)) {}
  std::optional<std::size_t> First(std::string_view utf8_line);
  std::optional<std::size_t> Last(std::string_view utf8_line);

 private:
  void Prepare(std::string_view utf8_line);

  std::string query_;
  std::string folded_;  // the line as it shows, case folded
};
