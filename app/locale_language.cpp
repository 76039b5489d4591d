/*
 * The first variable with a value decides alone: LC_ALL=C gives English even beside
 * LANG=de_DE.UTF-8.
 */
#include "app/locale_language.h"

#include <cstdlib>
#include <string_view>

Language LocaleLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("de") ? Language::German : Language::English;
  }
  return Language::English;
}
