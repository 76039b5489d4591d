// A text put together while the program runs, in both of the screens'
// languages: catalogue texts with names and numbers between them.
#pragma once

#include <string>
#include <string_view>

#include "console/language.h"
#include "frame/text.h"

struct Phrase {
  std::string german;
  std::string english;

  Phrase() = default;
  Phrase(const Text& text)
      : german(text.german), english(text.english) {}  // NOLINT: every catalogue text is one
  // A piece that reads the same in both languages: a name, a number, a quote.
  static Phrase Same(std::string_view text) { return Phrase(Text{text, text}); }

  std::string_view In(Language language) const {
    return language == Language::English ? english : german;
  }

  Phrase& operator+=(const Phrase& more) {
    german += more.german;
    english += more.english;
    return *this;
  }
  Phrase& operator+=(std::string_view same) {
    german += same;
    english += same;
    return *this;
  }
  friend Phrase operator+(Phrase phrase, const Phrase& more) { return phrase += more; }
  friend Phrase operator+(Phrase phrase, std::string_view same) { return phrase += same; }
  friend Phrase operator+(Phrase phrase, const Text& more) { return phrase += Phrase(more); }
};
