// Feeds arbitrary bytes to the key decoder in chunks chosen by the input
// itself, with timeouts in between, and checks the shape of every key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/key_decoder.h"

static void CheckKeys(const std::vector<KeyPress>& keys) {
  for (const auto& key : keys) {
    const bool one = key.text.size() == 1;
    const bool extended = key.text.size() == 2 && key.text[0] == '\0';
    if (!one && !extended) std::abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the separator: each occurrence ends a chunk, and a
  // doubled separator stands for a timeout (no byte within PendingTimeout()).
  const char separator = static_cast<char>(data[0]);
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  KeyDecoder decoder;
  if (size > 1 && (data[1] & 1)) decoder.ExpectCursorReport();
  std::size_t start = 0;
  while (start <= input.size()) {
    std::size_t end = input.find(separator, start);
    if (end == std::string_view::npos) end = input.size();
    CheckKeys(decoder.Feed(input.substr(start, end - start)));
    if (end + 1 < input.size() && input[end + 1] == separator) {
      const bool pending = decoder.PendingTimeout().has_value();
      CheckKeys(decoder.Timeout());
      if (decoder.PendingTimeout()) std::abort();  // a timeout resolves everything kept
      if (!pending && !decoder.Timeout().empty()) std::abort();
      ++end;
    }
    if (const auto report = decoder.TakeCursorReport()) {
      if (report->first < 1 || report->second < 1) std::abort();
    }
    start = end + 1;
  }
  CheckKeys(decoder.Timeout());
  return 0;
}
