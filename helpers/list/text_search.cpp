#include "helpers/list/text_search.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'A' + 'a');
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
  for (char& c : folded) c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
  return folded;
}

std::vector<std::size_t> FindAll(std::string_view line, std::string_view folded_query) {
  std::vector<std::size_t> starts;
  if (folded_query.empty()) return starts;
  const std::string folded = FoldCase(line);
  for (std::size_t at = folded.find(folded_query); at != std::string::npos;
       at = folded.find(folded_query, at + folded_query.size())) {
    starts.push_back(at);
  }
  return starts;
}
