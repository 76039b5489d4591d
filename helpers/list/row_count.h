// Counts the rows a text file takes on the screen, a slice at a time, so
// that a large file's count can arrive while the view already answers keys.
// Its lines are those of TextLines, overlong lines split alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "helpers/list/text_file.h"

class RowCount {
 public:
  RowCount(const TextFile& file, std::size_t width);

  // Counts on through about `bytes` more of the file.
  void Step(std::size_t bytes);
  bool Done() const { return offset_ >= file_.Size() && carry_.empty(); }
  // The rows counted so far: all of them once Done.
  std::uint64_t Rows() const { return rows_; }

 private:
  void CountLine(std::string_view line);

  const TextFile& file_;
  std::size_t width_;
  std::uint64_t offset_ = 0;
  std::uint64_t rows_ = 0;
  std::uint64_t line_start_ = 0;  // where the line that `carry_` begins starts
  std::string carry_;             // the start of a line that goes on in the next slice
  std::vector<char> chunk_;
};
