// Scans over the bytes of a file as read, without decoding them: counting
// line ends, and finding where a folded text may stand.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// How many '\n' bytes `bytes` holds.
std::size_t CountLineEnds(std::string_view bytes);

// The byte fold that the search's quick look compares under: ASCII capitals
// become small letters, and the UTF-8 continuation bytes 0x80-0x9F become
// 0xA0-0xBF, so the capitals of Latin-1 (Ä, Ö, Ü, É, ...) meet their small
// forms. It folds more than that; a place it finds is only a candidate.
unsigned char FoldByte(unsigned char byte);

// Finds the places where the bytes, under FoldByte, equal a pattern: sixteen
// places at a time where the processor can, else a Horspool search.
class FoldedBytes {
 public:
  explicit FoldedBytes(std::string_view pattern);
  std::size_t Size() const { return pattern_.size(); }
  // The first place at or after `from` where the pattern stands in
  // `bytes`, or npos.
  std::size_t Find(std::string_view bytes, std::size_t from = 0) const;

 private:
  // Whether the pattern stands at `text` (which holds Size() bytes).
  bool At(const unsigned char* text) const;

  std::string pattern_;  // folded
  std::array<std::size_t, 256> skip_{};
};
