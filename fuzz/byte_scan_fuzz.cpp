// The byte search on arbitrary patterns and texts: FoldedBytes must find
// exactly the places a plain search under the same fold finds, from any start,
// every one of them in turn. Copies of the pattern in other cases are planted
// in the text so that matches are common. Built twice: with the sixteen-byte
// steps (SSE2) and, as byte_scan_horspool_fuzz, with the Horspool loop alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "helpers/list/byte_scan.h"

namespace {

// The fold as the search promises it: ASCII capitals to small letters, the
// bytes 0x80-0x9F to 0xA0-0xBF, every other byte as it is.
unsigned char Folded(unsigned char byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte + 0x20);
  if (byte >= 0x80 && byte <= 0x9F) return static_cast<unsigned char>(byte + 0x20);
  return byte;
}

// The other byte that folds as `byte` does, where there is one.
unsigned char OtherForm(unsigned char byte) {
  const unsigned char folded = Folded(byte);
  const bool has_two = (folded >= 'a' && folded <= 'z') || (folded >= 0xA0 && folded <= 0xBF);
  if (!has_two) return byte;
  return byte == folded ? static_cast<unsigned char>(folded - 0x20) : folded;
}

std::size_t PlainFind(std::string_view text, std::string_view pattern, std::size_t from) {
  if (from > text.size()) return std::string_view::npos;
  for (std::size_t at = from; at + pattern.size() <= text.size(); ++at) {
    bool same = true;
    for (std::size_t i = 0; i < pattern.size() && same; ++i) {
      same = Folded(static_cast<unsigned char>(text[at + i])) ==
             Folded(static_cast<unsigned char>(pattern[i]));
    }
    if (same) return at;
  }
  return std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool fold_checked = [] {
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      if (FoldByte(byte) != Folded(byte)) std::abort();
    }
    return true;
  }();
  (void)fold_checked;
  if (size < 3) return 0;
  // Byte 0: the pattern's length; byte 1: where the search starts; byte 2:
  // how many copies of the pattern to plant. Then the pattern, one byte per
  // copy for where it goes, and the text.
  std::size_t at = 3;
  const std::size_t length = std::min<std::size_t>(data[0] % 48, size - at);
  const std::string_view pattern(reinterpret_cast<const char*>(data) + at, length);
  at += length;
  const std::size_t copies = std::min<std::size_t>(data[2] % 4, size - at);
  const std::uint8_t* places = data + at;
  at += copies;
  // Exactly as long as the text, so that a read past its end is caught.
  std::vector<char> text(reinterpret_cast<const char*>(data) + at,
                         reinterpret_cast<const char*>(data) + size);
  if (text.size() >= length) {
    for (std::size_t copy = 0; copy < copies; ++copy) {
      const std::size_t place = places[copy] * (text.size() - length + 1) / 256;
      for (std::size_t i = 0; i < length; ++i) {
        // The byte it replaces picks the case of the copy's byte.
        const auto byte = static_cast<unsigned char>(pattern[i]);
        text[place + i] = static_cast<char>(text[place + i] & 1 ? OtherForm(byte) : byte);
      }
    }
  }
  const std::string_view bytes(text.data(), text.size());

  const FoldedBytes search(pattern);
  if (search.Size() != pattern.size()) std::abort();
  // From the start the input asks for, and on from each match in turn.
  std::size_t from = data[1];
  for (;;) {
    const std::size_t found = search.Find(bytes, from);
    if (found != PlainFind(bytes, pattern, from)) std::abort();
    if (found == std::string_view::npos || found >= bytes.size()) break;
    from = found + 1;
  }
  // The first match of all, with the default start.
  if (search.Find(bytes) != PlainFind(bytes, pattern, 0)) std::abort();
  return 0;
}
