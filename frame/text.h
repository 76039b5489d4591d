// A text a user reads, in both of the screens' languages.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/language.h"

struct Text {
  std::string_view german;
  std::string_view english;

  constexpr std::string_view In(Language language) const {
    return language == Language::English ? english : german;
  }
};

// The text in the language the console's screens speak now.
inline std::string_view In(const Console& console, const Text& text) {
  return text.In(console.TextLanguage());
}
