/*
 * Finds text regardless of case by folding the line through one byte table and then comparing
 * bytes exactly; the query must come in folded already. Folding replaces byte for byte, so an
 * offset in the folded copy is also a column of the display line. FindAll and LineMatcher step
 * through matches alike, so they agree on the places.
 */
#include "helpers/list/text_search.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "helpers/list/text_layout.h"

namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  // Bytes without a small form keep this identity value.
  for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c)
    table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'A' + 'a');
  // Capital -> small in code page 437.
  constexpr std::pair<unsigned char, unsigned char> kPairs[] = {
      {0x8E, 0x84},  // Ä ä
      {0x99, 0x94},  // Ö ö
      {0x9A, 0x81},  // Ü ü
      {0x90, 0x82},  // É é
      {0x8F, 0x86},  // Å å
      {0x92, 0x91},  // Æ æ
      {0x80, 0x87},  // Ç ç
      {0xA5, 0xA4},  // Ñ ñ
  };
  for (const auto& [capital, small] : kPairs) table[capital] = small;
  return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

}  // namespace

std::string FoldCase(std::string_view cp437) {
  std::string folded(cp437);
  // The cast to unsigned matters: where char is signed, bytes from 0x80 up would give a negative
  // index.
  for (char& c : folded) c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
  return folded;
}

std::vector<std::size_t> FindAll(std::string_view line, std::string_view folded_query) {
  std::vector<std::size_t> starts;
  // An empty query would match everywhere without moving `at` on, so the loop would not advance.
  if (folded_query.empty()) return starts;
  const std::string folded = FoldCase(line);
  for (std::size_t at = folded.find(folded_query); at != std::string::npos;
       at = folded.find(folded_query, at + folded_query.size())) {
    starts.push_back(at);
  }
  return starts;
}

void LineMatcher::Prepare(std::string_view utf8_line) {
  // Tabs and bytes from 0x80 up fail this test, since converting them can shift the columns.
  const bool plain =
      std::all_of(utf8_line.begin(), utf8_line.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  if (plain) {
    folded_.assign(utf8_line);
  } else {
    folded_ = DisplayLine(utf8_line);
  }
  for (char& c : folded_) c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
}

std::optional<std::size_t> LineMatcher::First(std::string_view utf8_line) {
  if (query_.empty()) return std::nullopt;
  Prepare(utf8_line);
  const std::size_t at = folded_.find(query_);
  if (at == std::string::npos) return std::nullopt;
  return at;
}

std::optional<std::size_t> LineMatcher::Last(std::string_view utf8_line) {
  if (query_.empty()) return std::nullopt;
  Prepare(utf8_line);
  // The last of the matches that FindAll gives, which do not overlap.
  std::optional<std::size_t> last;
  // Searching from the right could differ from FindAll: for "aa" in "aaa" it would give 1, where
  // this gives 0.
  for (std::size_t at = folded_.find(query_); at != std::string::npos;
       at = folded_.find(query_, at + query_.size())) {
    last = at;
  }
  return last;
}
