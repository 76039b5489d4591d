// Counts the lines of a text file a slice at a time, on the bytes as read,
// so that a large file's count can arrive while the view already answers
// keys. The lines are the file's own: a line end (LF, or CR LF) ends one,
// and a last line needs none; the pieces a very long line is read in do not
// count apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "helpers/list/text_file.h"

// The line ends before `offset`: the number from 0 of the file line that
// the byte at `offset` belongs to.
std::uint64_t LineEndsBefore(const TextFile& file, std::uint64_t offset);

class LineCount {
 public:
  // `text_begin`: where the text starts, after a byte order mark.
  LineCount(const TextFile& file, std::uint64_t text_begin);

  // Counts on through about `bytes` more of the file.
  void Step(std::size_t bytes);
  bool Done() const { return offset_ >= file_.Size(); }
  // The lines counted so far: all of them once Done.
  std::uint64_t Lines() const { return lines_; }

 private:
  const TextFile& file_;
  std::uint64_t offset_;
  std::uint64_t lines_ = 0;
  std::vector<char> chunk_;
};
