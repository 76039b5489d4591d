// The browser's key mapping on arbitrary KeyboardEvents (code, key, the
// modifier and lock bits) and arbitrary pasted text. A press gives the same
// key each time; the locks change only the key's lock bits; Shift is part of a
// typed character and AltGr only picks one; a character key is the character
// the event's key names; the keypad's codes give keypad keys; every key has a
// key text, a trap definition and a description. Text becomes character keys
// and Enter, one per character, and a text split between two characters gives
// the keys of its two parts.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/utf8.h"
#include "console/web/browser_key.h"

namespace {

constexpr std::uint8_t kShift = BrowserModifiers::kShift;
constexpr std::uint8_t kCtrl = BrowserModifiers::kCtrl;
constexpr std::uint8_t kAlt = BrowserModifiers::kAlt;
constexpr std::uint8_t kAltGraph = BrowserModifiers::kAltGraph;
constexpr std::uint8_t kLocks = BrowserModifiers::kNumLock | BrowserModifiers::kCapsLock;

// Codes and keys the browser reports, for the input to pick from; others
// come from the input's bytes.
constexpr std::array<std::string_view, 48> kCodes = {
    "KeyA",          "KeyZ",        "KeyQ",         "Digit0",       "Digit9",       "Minus",
    "Equal",         "BracketLeft", "BracketRight", "Semicolon",    "Quote",        "Backquote",
    "Backslash",     "Comma",       "Period",       "Slash",        "Space",        "IntlBackslash",
    "Escape",        "Enter",       "Backspace",    "Tab",          "ArrowUp",      "ArrowLeft",
    "Home",          "PageDown",    "Insert",       "Delete",       "F1",           "F10",
    "F12",           "F13",         "F0",           "Numpad0",      "Numpad5",      "Numpad9",
    "NumpadDecimal", "NumpadEnter", "NumpadAdd",    "NumpadDivide", "NumpadComma",  "ShiftLeft",
    "ControlRight",  "AltRight",    "CapsLock",     "NumLock",      "Unidentified", "",
};
constexpr std::array<std::string_view, 24> kKeys = {
    "a",    "A",      "1",  "!",   ",",     ";",      "ö",
    "Ö",    "€",      "@",  " ",   "Enter", "Escape", "ArrowUp",
    "Home", "Delete", "F1", "F12", "Dead",  "Shift",  "Unidentified",
    "",     "⌂",      "\r",
};

struct Event {
  std::string_view code;
  std::string_view key;
  std::uint8_t modifiers;
};

std::optional<Key> Press(const Event& e, std::uint8_t modifiers) {
  return KeyOfBrowserEvent(e.code, e.key, modifiers);
}

bool Same(const std::optional<Key>& a, const std::optional<Key>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (*a == *b && a->block == b->block && a->locks == b->locks);
}

void CheckShape(const Key& key) {
  const std::string text = key.Text();
  if (text.size() > 2 || (text.size() == 2 && text[0] != '\0')) std::abort();
  if (key.TrapDefinition().size() != 2 || key.Describe().empty()) std::abort();
  if (key.block == Key::Block::Unmapped && (key.Scan() != 0 || key.Flags() != 0)) std::abort();
}

// The code page 437 code of `key` when it is exactly one character.
std::optional<std::uint8_t> OneCharacter(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const Utf8Char c = DecodeUtf8(key, 0);
  if (!c.code_point || c.length != key.size()) return std::nullopt;
  return UnicodeToCp437(*c.code_point);
}

void CheckPress(const Event& e) {
  const std::optional<Key> key = Press(e, e.modifiers);
  if (!Same(key, Press(e, e.modifiers))) std::abort();

  // The locks change the lock bits and nothing else.
  std::optional<Key> unlocked = Press(e, e.modifiers & ~kLocks);
  if (unlocked) {
    if (unlocked->locks != 0) std::abort();
    unlocked->locks =
        static_cast<std::uint8_t>((e.modifiers & BrowserModifiers::kNumLock ? Key::kNumLock : 0) |
                                  (e.modifiers & BrowserModifiers::kCapsLock ? Key::kCapsLock : 0));
  }
  if (!Same(key, unlocked)) std::abort();
  if (!key) return;
  CheckShape(*key);

  const bool keypad = e.code.starts_with("Numpad");
  if (keypad != (key->block == Key::Block::Keypad)) std::abort();
  if (!key->IsCharacter()) return;
  // A character key: Shift made the character; Ctrl holds a letter as its small form.
  if (key->modifiers & Key::kShift) std::abort();
  if ((key->modifiers & Key::kCtrl) && key->character >= 'A' && key->character <= 'Z') {
    std::abort();
  }
  if (keypad) return;
  // The character the key names (control codes are the keys that send them).
  const std::optional<std::uint8_t> typed = OneCharacter(e.key);
  if (!typed) std::abort();
  if (*typed >= 0x20 && *typed != 0x7F && key->character != *typed) {
    const bool small = *typed >= 'A' && *typed <= 'Z' && key->character == (*typed | 0x20);
    if (!small || !(key->modifiers & Key::kCtrl)) std::abort();
  }
  // Shift does not change it; with AltGr neither do Ctrl and Alt.
  if (!Same(key, Press(e, e.modifiers ^ kShift))) std::abort();
  if ((e.modifiers & kAltGraph) && !Same(key, Press(e, e.modifiers & ~(kShift | kCtrl | kAlt)))) {
    std::abort();
  }
}

// Where each character of `utf8` starts.
std::vector<std::size_t> CharacterStarts(std::string_view utf8) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < utf8.size(); at += DecodeUtf8(utf8, at).length) {
    starts.push_back(at);
  }
  return starts;
}

void CheckText(std::string_view utf8, std::uint8_t split) {
  const std::vector<Key> keys = KeysOfText(utf8);
  const std::vector<std::size_t> starts = CharacterStarts(utf8);
  if (keys.size() > starts.size()) std::abort();
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    breaks += utf8[i] == '\n' ? (i == 0 || utf8[i - 1] != '\r') : utf8[i] == '\r';
  }
  const auto enters = std::count(keys.begin(), keys.end(), Key(KeyName::Enter));
  if (static_cast<std::size_t>(enters) != breaks) std::abort();
  for (const Key& key : keys) {
    CheckShape(key);
    if (key.modifiers & Key::kShift) std::abort();
  }
  const bool plain =
      std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  if (plain) {
    if (keys.size() != utf8.size()) std::abort();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != Key::Character(static_cast<std::uint8_t>(utf8[i]))) std::abort();
    }
  }
  // Split before a character, not inside a CR LF.
  if (starts.empty()) return;
  const std::size_t at = starts[split % starts.size()];
  if (at > 0 && utf8[at - 1] == '\r' && utf8[at] == '\n') return;
  std::vector<Key> parts = KeysOfText(utf8.substr(0, at));
  const std::vector<Key> rest = KeysOfText(utf8.substr(at));
  parts.insert(parts.end(), rest.begin(), rest.end());
  if (parts != keys) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // Byte 0: the modifier and lock bits; bytes 1 and 2 pick the code and the
  // key from the lists (below 0x80) or take them from the input; byte 3 is
  // the length of a code taken from the input. The rest is the code and the
  // key, and all of it the pasted text.
  const std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
  const std::size_t code_length = std::min<std::size_t>(data[3], rest.size());
  Event e{rest.substr(0, code_length), rest.substr(code_length),
          static_cast<std::uint8_t>(data[0] & 63)};
  if (data[1] < 0x80) e.code = kCodes[data[1] % kCodes.size()];
  if (data[2] < 0x80) e.key = kKeys[data[2] % kKeys.size()];
  CheckPress(e);
  CheckText(rest, data[3]);
  return 0;
}
