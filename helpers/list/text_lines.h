// The lines of an open text file, read where they are asked for: a line is
// named by the offset of its first byte, so no index of the whole file is
// needed to move through it. Lines end with LF or CR LF; a byte order mark
// at the start is dropped; a last line end opens no further line.
//
// A line longer than kLongestLine goes on as a line of its own at each
// multiple of kLongestLine that follows a whole kLongestLine of bytes
// without a line end, so that no line is ever held whole: memory stays the
// same for a file that is one line of a gigabyte. Each such place can be
// told from the bytes near it alone, forwards and backwards alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "helpers/list/text_file.h"

inline constexpr std::uint64_t kLongestLine = 1u << 20;

class TextLines {
 public:
  explicit TextLines(const TextFile& file);

  // Whether a line starts at `offset` (an offset that some call here gave).
  bool HasLine(std::uint64_t offset) const;
  // The line at `offset` without its line end, and where the next one starts.
  struct Line {
    std::string text;
    std::uint64_t next;
  };
  Line At(std::uint64_t offset) const;
  // The start of the line before the one at `offset` (> 0).
  std::uint64_t Before(std::uint64_t offset) const;
  // The start of the last line (the file has lines).
  std::uint64_t Last() const { return Before(file_.Size()); }
  // Whether the line at `offset` goes on the file line before it: it
  // starts at a split of a long line, not after a line end.
  bool Continues(std::uint64_t offset) const;
  // Where the text starts: after a byte order mark.
  std::uint64_t TextBegin() const { return text_begin_; }
  const TextFile& File() const { return file_; }

 private:
  // The bytes from `offset` on that the read window holds, refilled there
  // when it does not hold `offset`.
  std::string_view Bytes(std::uint64_t offset) const;
  // At most `most` bytes that end at `end`, from the window, which is
  // refilled to end there when it does not hold the byte before `end`.
  std::string_view BytesBefore(std::uint64_t end, std::uint64_t most) const;

  const TextFile& file_;
  std::uint64_t text_begin_ = 0;  // after a byte order mark
  mutable std::vector<char> window_;
  mutable std::uint64_t window_start_ = 0;
  mutable std::size_t window_length_ = 0;
};
