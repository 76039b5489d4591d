// calcul's commands that show their working, on arbitrary lines: nothing may
// end the program; wrong input is one message row and nothing else; every
// other working ends with its answer; every row shows on the screen as it
// stands (code page 437 without loss).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/text_screen.h"
#include "helpers/calcul/working_command.h"

namespace {

// The calculator's line starts in column 3 of the widest window.
constexpr std::size_t kLongestLine = TextScreen::kMostFreeColumns - 3;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the language, the rest is the line as typed (code page 437).
  const auto language = data[0] % 2 == 0 ? Language::German : Language::English;
  const std::string typed(reinterpret_cast<const char*>(data + 1),
                          std::min(size - 1, kLongestLine));
  const std::optional<Working> working = ShowWorking(Cp437ToUtf8(typed), language);
  if (!working) return 0;
  Check(!working->empty());
  const bool message = working->front().kind == WorkingRow::Kind::Message;
  if (message) Check(working->size() == 1);
  if (!message) Check(working->back().kind == WorkingRow::Kind::Answer);
  for (const WorkingRow& row : *working) {
    bool lossless = false;
    Utf8ToCp437(row.text, &lossless);
    Check(lossless);
    for (const std::string& part : WrappedRows(Utf8ToCp437(row.text), 78)) {
      Check(part.size() <= 78);
    }
  }
  return 0;
}
