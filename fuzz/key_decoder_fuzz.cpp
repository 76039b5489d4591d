// Feeds arbitrary bytes to the key decoder in chunks chosen by the input
// itself, with timeouts in between. Checks the shape of every key and that
// chunked input decodes exactly as the same bytes fed at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"

namespace {

// Every key the decoder gives has a key text (one character or an extended
// code), but a character without a cell, which has a code point instead.
void Append(std::vector<Key>& all, const std::vector<Key>& keys) {
  for (const auto& key : keys) {
    if (key.name == KeyName::NoCell) {
      if (key.code_point < 0x80 || !key.Text().empty()) std::abort();
      all.push_back(key);
      continue;
    }
    const std::string text = key.Text();
    const bool one = text.size() == 1;
    const bool extended = text.size() == 2 && text[0] == '\0';
    if (!one && !extended) std::abort();
    all.push_back(key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Byte 0 is the chunk separator; a doubled separator stands for a timeout
  // (no byte within PendingTimeout()). Byte 1 tells whether a cursor report is asked for.
  const char separator = static_cast<char>(data[0]);
  const bool expect_report = data[1] & 1;
  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);

  KeyDecoder chunked;
  KeyDecoder whole;
  if (expect_report) {
    chunked.ExpectCursorReport();
    whole.ExpectCursorReport();
  }
  std::vector<Key> chunked_keys;
  std::vector<Key> whole_keys;
  std::string segment;  // the bytes since the last timeout
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find(separator, start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view chunk = input.substr(start, end - start);
    Append(chunked_keys, chunked.Feed(chunk));
    segment += chunk;
    const bool timeout = end + 1 >= input.size() || input[end + 1] == separator;
    if (timeout) {
      Append(whole_keys, whole.Feed(segment));
      segment.clear();
      for (KeyDecoder* decoder : {&chunked, &whole}) {
        const bool pending = decoder->PendingTimeout().has_value();
        auto& keys = decoder == &chunked ? chunked_keys : whole_keys;
        const std::size_t before = keys.size();
        Append(keys, decoder->Timeout());
        if (decoder->PendingTimeout()) std::abort();  // a timeout resolves everything kept
        if (!pending && keys.size() != before) std::abort();
      }
      if (chunked_keys != whole_keys) std::abort();
      for (std::size_t i = 0; i < chunked_keys.size(); ++i) {
        if (chunked_keys[i].block != whole_keys[i].block) std::abort();
      }
      const auto report = chunked.TakeCursorReport();
      if (report != whole.TakeCursorReport()) std::abort();
      if (report && (report->first < 1 || report->second < 1)) std::abort();
      ++end;
    }
    start = end + 1;
  }
  return 0;
}
