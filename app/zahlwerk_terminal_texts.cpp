#include "app/zahlwerk_terminal_texts.h"

#include <string>
#include <vector>

#include "frame/palette.h"
#include "frame/texts.h"

namespace {

std::string SizeText(TerminalSize size) {
  return std::to_string(size.columns) + " x " + std::to_string(size.rows);
}

// What is missing, and what to do: only the width matters, as a terminal
// with fewer rows shows a window onto the screen.
std::vector<std::string> TooSmallNotice(TerminalSize needed, TerminalSize has,
                                        std::string_view tag) {
  namespace text = texts::too_small;
  const Language language =
      tag == LanguageTag(Language::English) ? Language::English : Language::German;
  const auto say = [language](const Text& text) { return std::string(text.In(language)); };
  return {say(text::kTooSmall) + SizeText(needed) + say(text::kNeeded) + SizeText(has) +
              say(text::kHas),
          say(text::kWiden) + std::to_string(needed.columns) + say(text::kColumns)};
}

}  // namespace

TerminalTexts ZahlwerkTerminalTexts() {
  return {TooSmallNotice, kWindowMarkerColors.Attr()};
}
