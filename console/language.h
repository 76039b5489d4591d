// The language a program's screens speak: German, as the menu starts, or
// English.
#pragma once

#include <string_view>

enum class Language { German, English };

// The BCP 47 tag of the language ("de", "en").
constexpr std::string_view LanguageTag(Language language) {
  return language == Language::English ? "en" : "de";
}
