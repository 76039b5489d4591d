/*
 * Counts line feeds in raw bytes and searches them for a pattern under a fold of single bytes. One
 * table, built at compile time, folds the pattern in the constructor and the text in At, so both
 * sides of a comparison go through the same fold. Where SSE2 is available, Find runs vector
 * compares over the front of the text; the rest, or all of it without SSE2, goes to a loop that
 * jumps by the skip table.
 */
#include "helpers/list/byte_scan.h"

#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t count = 0;
  std::size_t at = 0;
  // In blocks that a byte-wide sum cannot overflow, so the compiler turns
  // the inner loop into vector compares.
  constexpr std::size_t kBlock = 255;
  for (; at + kBlock <= bytes.size(); at += kBlock) {
    unsigned char in_block = 0;
    for (std::size_t i = 0; i < kBlock; ++i) in_block += data[at + i] == '\n';
    count += in_block;
  }
  for (; at < bytes.size(); ++at) count += data[at] == '\n';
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
  // The distance from a byte's last place in the pattern to the pattern's end. The final byte is
  // left out, as its distance of 0 would stop the search from moving. For "abcb" (m = 4), a gives
  // 3, b gives 2, c gives 1 and other bytes 4.
  for (std::size_t i = 0; i + 1 < m; ++i)
    folded_skip[static_cast<unsigned char>(pattern_[i])] = m - 1 - i;
  // Indexed by the byte as read, so the loop folds nothing for the skip.
  for (std::size_t b = 0; b < 256; ++b) skip_[b] = folded_skip[kByteFold[b]];
}

bool FoldedBytes::At(const unsigned char* text) const {
  for (std::size_t i = 0; i < pattern_.size(); ++i) {
    if (kByteFold[text[i]] != static_cast<unsigned char>(pattern_[i])) return false;
  }
  return true;
}

std::size_t FoldedBytes::Find(std::string_view bytes, std::size_t from) const {
  const std::size_t m = pattern_.size();
  if (m == 0) return from <= bytes.size() ? from : std::string_view::npos;
  const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* pattern = reinterpret_cast<const unsigned char*>(pattern_.data());
  const unsigned char last = pattern[m - 1];
  std::size_t at = from;
#if defined(__SSE2__)
  // Sixteen places at a time: where the first and the last byte of the
  // pattern both stand (each as read, in either of its two forms), the
  // whole pattern is compared.
  const auto forms = [](unsigned char folded) {
    // The pattern is folded already, so the other form can only lie 0x20 lower: 0x61 is also
    // sought as 0x41. A byte without a second form is compared with itself twice.
    const bool has_capital = (folded >= 'a' && folded <= 'z') || (folded >= 0xA0 && folded <= 0xBF);
    return std::pair{_mm_set1_epi8(static_cast<char>(folded)),
                     _mm_set1_epi8(static_cast<char>(has_capital ? folded - 0x20 : folded))};
  };
  const auto [first_a, first_b] = forms(pattern[0]);
  const auto [last_a, last_b] = forms(last);
  // The load at the tail reads 16 bytes from at + m - 1, so all of them must lie inside: with m =
  // 3 and at = 0 that takes 18 bytes.
  for (; at + m - 1 + 16 <= bytes.size(); at += 16) {
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + m - 1));
    const __m128i both =
        _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(head, first_a), _mm_cmpeq_epi8(head, first_b)),
                      _mm_or_si128(_mm_cmpeq_epi8(tail, last_a), _mm_cmpeq_epi8(tail, last_b)));
    // Bit i stands for the place at + i, and the lowest set bit is taken first, so the earliest
    // match is returned: a mask of 10100 tries at + 2, then at + 4.
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(both)); mask != 0;
         mask &= mask - 1) {
      const std::size_t place = at + static_cast<std::size_t>(__builtin_ctz(mask));
      if (At(text + place)) return place;
    }
  }
#endif
  for (; at + m <= bytes.size();) {
    const unsigned char end = text[at + m - 1];
    if (kByteFold[end] == last && At(text + at)) return at;
    at += skip_[end];
  }
  return std::string_view::npos;
}
