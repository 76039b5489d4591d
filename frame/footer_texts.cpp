/*
 * Lays groups of key hints over a blank row in the order given, so where two overlap the later one
 * wins.
 */
#include "frame/footer_texts.h"

#include <algorithm>

#include "console/cp437.h"
#include "console/text_screen.h"

namespace {

constexpr std::string_view kBorder = "│";

}  // namespace

std::string FooterBar(std::initializer_list<HintGroup> groups) {
  std::string bar(TextScreen::kColumns, ' ');
  for (const HintGroup& group : groups) {
    std::string text(kBorder);
    for (std::string_view hint : group.hints) {
      text += hint;
      text += kBorder;
    }
    // Lengths must count columns: kQuitHint with its two borders is 21 bytes in UTF-8 but 17 here.
    const std::string bytes = Utf8ToCp437(text);
    const auto start =
        static_cast<std::size_t>(std::clamp(group.column, 1, TextScreen::kColumns) - 1);
    const std::size_t length = std::min(bytes.size(), bar.size() - start);
    bar.replace(start, length, bytes, 0, length);
  }
  return bar;
}
