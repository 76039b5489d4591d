#include "helpers/list/byte_scan.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::array<unsigned char, 256> MakeByteFold() {
  std::array<unsigned char, 256> fold{};
  for (int b = 0; b < 256; ++b) fold[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
  for (int b = 'A'; b <= 'Z'; ++b)
    fold[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b + 0x20);
  for (int b = 0x80; b <= 0x9F; ++b)
    fold[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b + 0x20);
  return fold;
}

constexpr std::array<unsigned char, 256> kByteFold = MakeByteFold();

}  // namespace

std::size_t CountLineEnds(std::string_view bytes) {
  constexpr std::uint64_t kNewlines = 0x0A0A0A0A0A0A0A0AULL;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  std::size_t count = 0;
  std::size_t at = 0;
  // Eight bytes at a time: a byte that equals '\n' becomes zero under the
  // xor, and each zero byte sets exactly its top bit below.
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    const std::uint64_t x = word ^ kNewlines;
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    count += static_cast<std::size_t>(__builtin_popcountll(zero));
  }
  for (; at < bytes.size(); ++at) count += bytes[at] == '\n';
  return count;
}

unsigned char FoldByte(unsigned char byte) {
  return kByteFold[byte];
}

FoldedBytes::FoldedBytes(std::string_view pattern) : pattern_(pattern) {
  for (char& c : pattern_) c = static_cast<char>(FoldByte(static_cast<unsigned char>(c)));
  const std::size_t m = pattern_.size();
  std::array<std::size_t, 256> folded_skip;
  folded_skip.fill(m);
  for (std::size_t i = 0; i + 1 < m; ++i)
    folded_skip[static_cast<unsigned char>(pattern_[i])] = m - 1 - i;
  // Indexed by the byte as read, so the loop folds nothing for the skip.
  for (std::size_t b = 0; b < 256; ++b) skip_[b] = folded_skip[kByteFold[b]];
}

std::size_t FoldedBytes::Find(std::string_view bytes, std::size_t from) const {
  const std::size_t m = pattern_.size();
  if (m == 0) return from <= bytes.size() ? from : std::string_view::npos;
  const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* pattern = reinterpret_cast<const unsigned char*>(pattern_.data());
  const unsigned char last = pattern[m - 1];
  for (std::size_t at = from; at + m <= bytes.size();) {
    const unsigned char end = text[at + m - 1];
    if (kByteFold[end] == last) {
      std::size_t i = 0;
      while (i + 1 < m && kByteFold[text[at + i]] == pattern[i]) ++i;
      if (i + 1 >= m) return at;
    }
    at += skip_[end];
  }
  return std::string_view::npos;
}
