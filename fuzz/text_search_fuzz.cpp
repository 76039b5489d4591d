// list's search on arbitrary queries and lines (UTF-8 as read). FindAll finds
// exactly what a plain search under the case fold finds; LineMatcher's first
// and last match are FindAll's; the byte search for the query's anchor finds
// every line that holds a match, so the file search never skips one. Copies
// of the query in other cases are planted in the line so that matches are
// common.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/utf8.h"
#include "helpers/list/byte_scan.h"
#include "helpers/list/file_search.h"
#include "helpers/list/text_layout.h"
#include "helpers/list/text_search.h"

namespace {

// The case fold as the search promises it: ASCII capitals and the eight
// capitals of code page 437 that have a small form become that small form.
std::array<unsigned char, 256> MakeFold() {
  std::array<unsigned char, 256> fold{};
  for (int b = 0; b < 256; ++b) fold[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b);
  for (int b = 'A'; b <= 'Z'; ++b)
    fold[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b | 0x20);
  const std::pair<const char*, const char*> pairs[] = {{"Ä", "ä"}, {"Ö", "ö"}, {"Ü", "ü"},
                                                       {"É", "é"}, {"Å", "å"}, {"Æ", "æ"},
                                                       {"Ç", "ç"}, {"Ñ", "ñ"}};
  for (const auto& [capital, small] : pairs) {
    fold[static_cast<unsigned char>(Utf8ToCp437(capital)[0])] =
        static_cast<unsigned char>(Utf8ToCp437(small)[0]);
  }
  return fold;
}

unsigned char Folded(unsigned char byte) {
  static const std::array<unsigned char, 256> fold = MakeFold();
  return fold[byte];
}

unsigned char Folded(char c) {
  return Folded(static_cast<unsigned char>(c));
}

// Leftmost matches that do not overlap, compared character by character.
std::vector<std::size_t> PlainFindAll(std::string_view line, std::string_view folded_query) {
  std::vector<std::size_t> starts;
  if (folded_query.empty()) return starts;
  for (std::size_t at = 0; at + folded_query.size() <= line.size();) {
    bool same = true;
    for (std::size_t i = 0; i < folded_query.size() && same; ++i) {
      same = Folded(line[at + i]) == static_cast<unsigned char>(folded_query[i]);
    }
    if (same) {
      starts.push_back(at);
      at += folded_query.size();
    } else {
      ++at;
    }
  }
  return starts;
}

// The query's characters as UTF-8, each in the case that `cases` picks.
std::string Planted(std::string_view query, std::uint8_t cases) {
  std::string utf8;
  for (std::size_t i = 0; i < query.size(); ++i) {
    auto byte = static_cast<unsigned char>(query[i]);
    if (cases >> (i % 8) & 1) {
      // The other byte of the same fold, if any.
      for (int other = 0; other < 256; ++other) {
        if (other != byte && Folded(static_cast<unsigned char>(other)) == Folded(byte)) {
          byte = static_cast<unsigned char>(other);
          break;
        }
      }
    }
    AppendUtf8(utf8, Cp437ToUnicode(byte));
  }
  return utf8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool fold_checked = [] {
    for (int b = 0; b < 256; ++b) {
      const std::string one(1, static_cast<char>(b));
      if (static_cast<unsigned char>(FoldCase(one)[0]) != Folded(one[0])) {
        std::abort();
      }
    }
    return true;
  }();
  (void)fold_checked;
  if (size < 2) return 0;
  // Byte 0: the query's length; byte 1: how many copies to plant. Then the
  // query (code page 437), two bytes per copy (where, which cases), the line.
  std::size_t at = 2;
  const std::size_t length = std::min<std::size_t>(data[0] % 24, size - at);
  const std::string query(reinterpret_cast<const char*>(data) + at, length);
  at += length;
  const std::size_t copies = std::min<std::size_t>(data[1] % 4, (size - at) / 2);
  const std::uint8_t* plants = data + at;
  at += 2 * copies;
  // A line as the file gives it: no line feed inside.
  std::string line;
  for (std::size_t i = at; i < size; ++i) {
    if (data[i] != '\n') line += static_cast<char>(data[i]);
  }
  for (std::size_t copy = 0; copy < copies; ++copy) {
    const std::size_t place = plants[2 * copy] * (line.size() + 1) / 256;
    line.insert(place, Planted(query, plants[2 * copy + 1]));
  }

  const std::string folded = FoldCase(query);
  const std::string display = DisplayLine(line);
  const bool plain =
      std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  if (plain && display != line) std::abort();

  const std::vector<std::size_t> all = FindAll(display, folded);
  if (all != PlainFindAll(display, folded)) std::abort();

  LineMatcher matcher(folded);
  const std::optional<std::size_t> first = matcher.First(line);
  const std::optional<std::size_t> last = matcher.Last(line);
  if (first != (all.empty() ? std::nullopt : std::optional(all.front()))) std::abort();
  if (last != (all.empty() ? std::nullopt : std::optional(all.back()))) std::abort();
  if (matcher.First(line) != first) std::abort();

  // The anchor is folded as the byte search folds, and stands in every line
  // that holds a match (as read, with or without its line end).
  const std::string anchor = SearchAnchor(folded);
  for (const char c : anchor) {
    if (FoldByte(static_cast<unsigned char>(c)) != static_cast<unsigned char>(c)) std::abort();
  }
  if (!all.empty() && !anchor.empty()) {
    const FoldedBytes search(anchor);
    if (search.Find(line) == std::string_view::npos) std::abort();
    if (search.Find(line + "\r\n") == std::string_view::npos) std::abort();
  }
  return 0;
}
