#include "console/web/browser_key.h"

#include <array>
#include <string>

#include "console/cp437.h"
#include "console/utf8.h"

namespace {

struct NamedCode {
  std::string_view code;
  KeyName name;
};

// Keys that have a name, by the name the browser gives both their `code`
// and (for the keypad without Num Lock) their `key`.
constexpr std::array<NamedCode, 15> kNamedKeys = {{
    {"Escape", KeyName::Esc},
    {"Enter", KeyName::Enter},
    {"Backspace", KeyName::Backspace},
    {"Tab", KeyName::Tab},
    {"ArrowUp", KeyName::Up},
    {"ArrowDown", KeyName::Down},
    {"ArrowLeft", KeyName::Left},
    {"ArrowRight", KeyName::Right},
    {"Home", KeyName::Home},
    {"End", KeyName::End},
    {"PageUp", KeyName::PageUp},
    {"PageDown", KeyName::PageDown},
    {"Insert", KeyName::Insert},
    {"Delete", KeyName::Delete},
    {"NumpadEnter", KeyName::Enter},
}};

std::optional<KeyName> NameOf(std::string_view name) {
  for (const NamedCode& named : kNamedKeys) {
    if (named.code == name) return named.name;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return FunctionKey(n);
  }
  return std::nullopt;
}

struct CharacterCode {
  std::string_view code;
  char plain;
  char shifted;
};

// The keys of the main block that type characters, with what they type on
// the US layout the PC's scan codes are named after. Letters and digits
// follow from their codes (KeyA, Digit1).
constexpr std::array<CharacterCode, 12> kSymbolKeys = {{
    {"Minus", '-', '_'},
    {"Equal", '=', '+'},
    {"BracketLeft", '[', '{'},
    {"BracketRight", ']', '}'},
    {"Semicolon", ';', ':'},
    {"Quote", '\'', '"'},
    {"Backquote", '`', '~'},
    {"Backslash", '\\', '|'},
    {"Comma", ',', '<'},
    {"Period", '.', '>'},
    {"Slash", '/', '?'},
    {"Space", ' ', ' '},
}};

// What the physical key `code` types on the US layout, if it is one of them.
std::optional<CharacterCode> UsKey(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return CharacterCode{code, static_cast<char>(code[3] - 'A' + 'a'), code[3]};
  }
  constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return CharacterCode{code, code[5], kShiftedDigits[static_cast<std::size_t>(code[5] - '0')]};
  }
  for (const CharacterCode& key : kSymbolKeys) {
    if (key.code == code) return key;
  }
  return std::nullopt;
}

// The character `key` names when it is exactly one (not "Enter", "Dead").
std::optional<char32_t> SingleCodePoint(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const Utf8Char c = DecodeUtf8(key, 0);
  if (!c.code_point || c.length != key.size()) return std::nullopt;
  return c.code_point;
}

// The code page 437 code of `key` when it is exactly one character.
std::optional<std::uint8_t> SingleCharacter(std::string_view key) {
  const std::optional<char32_t> code_point = SingleCodePoint(key);
  if (!code_point) return std::nullopt;
  return UnicodeToCp437(*code_point);
}

std::uint8_t KeyModifiers(std::uint8_t modifiers) {
  std::uint8_t held = 0;
  if (modifiers & BrowserModifiers::kShift) held |= Key::kShift;
  if (modifiers & BrowserModifiers::kCtrl) held |= Key::kCtrl;
  if (modifiers & BrowserModifiers::kAlt) held |= Key::kAlt;
  return held;
}

std::uint8_t KeyLocks(std::uint8_t modifiers) {
  std::uint8_t locks = 0;
  if (modifiers & BrowserModifiers::kNumLock) locks |= Key::kNumLock;
  if (modifiers & BrowserModifiers::kCapsLock) locks |= Key::kCapsLock;
  return locks;
}

Key OnKeypad(Key key) {
  key.block = Key::Block::Keypad;
  return key;
}

Key WithLocks(Key key, std::uint8_t modifiers) {
  key.locks = KeyLocks(modifiers);
  return key;
}

// A character key: Shift is part of the character; Ctrl and Alt are held
// with it (Ctrl with a letter as the lower-case letter, as a terminal's
// control code reads).
Key CharacterKey(std::uint8_t character, Key::Block block, std::uint8_t modifiers) {
  std::uint8_t held = KeyModifiers(modifiers) & static_cast<std::uint8_t>(~Key::kShift);
  if ((held & Key::kCtrl) && character >= 'A' && character <= 'Z') {
    character = static_cast<std::uint8_t>(character - 'A' + 'a');
  }
  return Key::Glyph(character, block).Plus(held);
}

}  // namespace

std::optional<Key> KeyOfBrowserEvent(std::string_view code, std::string_view key,
                                     std::uint8_t modifiers) {
  if (code.starts_with("Numpad")) {
    // With Num Lock the keypad types its characters; without it the keys
    // are the cursor block's (key "Home", "ArrowUp", ...), on the keypad.
    if (code == "NumpadEnter") {
      return WithLocks(OnKeypad(Key(KeyName::Enter, KeyModifiers(modifiers))), modifiers);
    }
    if (const std::optional<std::uint8_t> character = SingleCharacter(key)) {
      return WithLocks(CharacterKey(*character, Key::Block::Keypad, modifiers), modifiers);
    }
    if (const std::optional<KeyName> name = NameOf(key)) {
      return WithLocks(OnKeypad(Key(*name, KeyModifiers(modifiers))), modifiers);
    }
    return std::nullopt;
  }
  if (const std::optional<KeyName> name = NameOf(code)) {
    return WithLocks(Key(*name, KeyModifiers(modifiers)), modifiers);
  }
  const std::optional<char32_t> code_point = SingleCodePoint(key);
  if (!code_point) return std::nullopt;
  const std::optional<std::uint8_t> character = UnicodeToCp437(*code_point);
  if (!character) {
    // A control code is no character a key names.
    if (*code_point < 0x80) return std::nullopt;
    // A character the screen has no cell for (AltGr+E's €, AltGr+3's ³)
    // comes as such, whatever was held, for the reader to refuse aloud.
    return WithLocks(Key::Typed(*code_point), modifiers);
  }
  // The scan code is the physical key's, so a character counts as typed on
  // the main block only where that key types it on the US layout too (the
  // comma key's comma); any other character has no scan code to trap.
  const std::optional<CharacterCode> us = UsKey(code);
  const bool on_its_key = us && (*character == static_cast<std::uint8_t>(us->plain) ||
                                 *character == static_cast<std::uint8_t>(us->shifted));
  // AltGr only picks a character. Windows and Linux report it as Ctrl+Alt
  // (without the AltGraph state at times): Ctrl and Alt with a character
  // that is not their key's own are AltGr's.
  const bool ctrl_alt =
      (modifiers & BrowserModifiers::kCtrl) && (modifiers & BrowserModifiers::kAlt);
  const bool alt_graph =
      (modifiers & BrowserModifiers::kAltGraph) != 0 || (ctrl_alt && !on_its_key);
  const std::uint8_t held = alt_graph
                                ? std::uint8_t{0}
                                : static_cast<std::uint8_t>(modifiers & (BrowserModifiers::kShift |
                                                                         BrowserModifiers::kCtrl |
                                                                         BrowserModifiers::kAlt));
  return WithLocks(
      CharacterKey(*character, on_its_key ? Key::Block::Main : Key::Block::Unmapped, held),
      modifiers);
}

std::vector<Key> KeysOfText(std::string_view utf8) {
  std::vector<Key> keys;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8, at);
    at += c.length;
    if (!c.code_point) continue;
    if (*c.code_point == U'\r') {
      keys.emplace_back(KeyName::Enter);
      if (at < utf8.size() && utf8[at] == '\n') ++at;
      continue;
    }
    if (*c.code_point == U'\n') {
      keys.emplace_back(KeyName::Enter);
      continue;
    }
    if (*c.code_point < 0x20 || *c.code_point == 0x7F) continue;
    // Each character its glyph (a pasted ♥ is no Ctrl+C), or one without a cell.
    keys.push_back(Key::Typed(*c.code_point, Key::Block::Main));
  }
  return keys;
}
