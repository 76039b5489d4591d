// A search through the lines of a file, run a slice at a time so that keys
// are answered meanwhile. It looks on the bytes as read: a quick byte
// search for a part of the text (folded under FoldByte) finds the lines
// that may hold a match, and only those are shown as code page 437 and
// compared as LineMatcher does, so it finds exactly what a line-by-line
// search would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "helpers/list/byte_scan.h"
#include "helpers/list/text_lines.h"
#include "helpers/list/text_search.h"

// The part of a folded query (code page 437) that the byte search looks
// for, as UTF-8 folded under FoldByte: the longest run of characters that
// only their own UTF-8 forms show as. Empty when there is none (a query of
// blanks and '?', which tabs and unknown characters show as too).
std::string SearchAnchor(std::string_view folded_query);

class FileSearch {
 public:
  enum class Direction { Forwards, Backwards };
  enum class State { Running, Found, Missing };
  struct Match {
    std::uint64_t line;  // the offset of the line
    std::size_t column;  // in its display line
    // Forwards: the file lines that start after `from` up to the line;
    // backwards: those after the line up to `from`, `from` itself included.
    std::uint64_t lines_passed;
  };

  // Forwards through the lines from `from` (a line start) on; backwards
  // through the lines before `from`, the nearest first.
  FileSearch(const TextLines& lines, std::string folded_query, Direction direction,
             std::uint64_t from);

  // Looks through about `bytes` more of the file.
  State Step(std::size_t bytes);
  State Current() const { return state_; }
  const Match& Found() const { return match_; }
  // How far it has come, from 0 to 1.
  double Progress() const;

 private:
  std::size_t StepForwards(std::size_t budget);
  std::size_t StepBackwards(std::size_t budget);
  bool Verify(std::uint64_t line, std::string_view text, bool last);
  std::uint64_t Named(std::uint64_t line) const { return line == lines_.TextBegin() ? 0 : line; }

  const TextLines& lines_;
  LineMatcher matcher_;
  std::optional<FoldedBytes> anchor_;
  Direction direction_;
  std::uint64_t from_;
  std::uint64_t pos_;
  std::uint64_t passed_ = 0;
  State state_ = State::Running;
  Match match_{};
  std::vector<char> block_;
};
