#include "console/web/browser_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kShift = BrowserModifiers::kShift;
constexpr std::uint8_t kCtrl = BrowserModifiers::kCtrl;
constexpr std::uint8_t kAlt = BrowserModifiers::kAlt;
constexpr std::uint8_t kAltGraph = BrowserModifiers::kAltGraph;
constexpr std::uint8_t kNumLock = BrowserModifiers::kNumLock;
constexpr std::uint8_t kCapsLock = BrowserModifiers::kCapsLock;

// A press as the program sees it: its key text, flag byte and scan code.
struct Seen {
  std::string text;
  int flags;
  int scan;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  out << "{";
  for (unsigned char c : seen.text) out << static_cast<int>(c) << " ";
  return out << "flags " << seen.flags << ", scan " << seen.scan << "}";
}

std::string E(int code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

TEST(BrowserKey, PressesBecomeThePcKeysOfTheirPhysicalKeys) {
  struct Case {
    const char* code;
    const char* key;
    std::uint8_t modifiers;
    Seen seen;
  };
  const Case cases[] = {
      // The comma trap's key: the main block's comma, flag byte 0 only
      // without modifiers and locks.
      {"Comma", ",", 0, {",", 0, 0x33}},
      {"Comma", ",", kNumLock, {",", 32, 0x33}},
      {"Comma", ",", kCapsLock, {",", 64, 0x33}},
      // The keypad's comma (German layout) and point are another key.
      {"NumpadDecimal", ",", kNumLock, {",", 32, 0x53}},
      {"NumpadDecimal", ".", kNumLock, {".", 32, 0x53}},
      {"NumpadDecimal", "Delete", 0, {E(0x53), 0, 0x53}},
      {"Numpad7", "7", kNumLock, {"7", 32, 0x47}},
      {"Numpad8", "ArrowUp", 0, {E(0x48), 0, 0x48}},
      {"NumpadEnter", "Enter", kNumLock, {"\r", 160, 0x1C}},
      {"NumpadDivide", "/", 0, {"/", 128, 0x35}},
      // The main block: Shift is part of the character, Ctrl and Alt held.
      {"KeyA", "a", 0, {"a", 0, 0x1E}},
      {"KeyA", "A", kShift, {"A", 3, 0x1E}},
      {"KeyA", "a", kCtrl, {"\x01", 4, 0x1E}},
      {"KeyA", "A", kCtrl | kShift, {"\x01", 4, 0x1E}},
      {"KeyA", "a", kAlt, {E(30), 8, 0x1E}},
      {"Digit1", "!", kShift, {"!", 3, 0x02}},
      {"Space", " ", 0, {" ", 0, 0x39}},
      // A character the US layout has elsewhere, or not at all, has no scan
      // code (German: Shift+Comma types ';', AltGr+Q '@', the key right of L 'ö').
      {"Comma", ";", kShift, {";", 0, 0}},
      {"KeyQ", "@", kCtrl | kAlt | kAltGraph, {"@", 0, 0}},
      {"Semicolon", "ö", 0, {"\x94", 0, 0}},
      // Named keys by their code.
      {"Escape", "Escape", 0, {"\x1b", 0, 0x01}},
      {"Enter", "Enter", 0, {"\r", 0, 0x1C}},
      {"Backspace", "Backspace", 0, {"\b", 0, 0x0E}},
      {"ArrowLeft", "ArrowLeft", kCtrl, {E(0x73), 132, 0x4B}},
      {"PageDown", "PageDown", 0, {E(0x51), 128, 0x51}},
      {"F1", "F1", 0, {E(0x3B), 0, 0x3B}},
      {"F12", "F12", 0, {E(0x86), 0, 0x58}},
  };
  for (const Case& c : cases) {
    const std::optional<Key> key = KeyOfBrowserEvent(c.code, c.key, c.modifiers);
    ASSERT_TRUE(key) << c.code << " " << c.key;
    EXPECT_EQ((Seen{key->Text(), key->Flags(), key->Scan()}), c.seen) << c.code << " " << c.key;
  }
}

TEST(BrowserKey, PressesThatTypeNothingGiveNoKey) {
  EXPECT_FALSE(KeyOfBrowserEvent("ShiftLeft", "Shift", kShift));
  EXPECT_FALSE(KeyOfBrowserEvent("BracketLeft", "Dead", 0));
  EXPECT_FALSE(KeyOfBrowserEvent("", "Unidentified", 0));
  EXPECT_FALSE(KeyOfBrowserEvent("", "\x0e", 0));  // a control code names no key
}

// Whole keys, with the block they lie on and the code point of one without a cell.
std::string Described(const std::optional<Key>& key) {
  return key ? key->Describe() : "nothing";
}

// What a character typed arrives as: a glyph as that glyph, a character
// without a cell as such (AltGr reported as Ctrl+Alt included), a real
// Ctrl+Alt combination as that.
TEST(BrowserKey, CharactersArriveAsTheCharactersTyped) {
  struct Case {
    const char* code;
    const char* key;
    std::uint8_t modifiers;
    Key expected;
  };
  const Case cases[] = {
      {"Digit3", "³", kCtrl | kAlt, Key::Typed(U'³')},
      {"KeyE", "€", kCtrl | kAlt | kAltGraph, Key::Typed(U'€')},
      {"KeyE", "€", kAltGraph, Key::Typed(U'€')},
      {"KeyA", "ア", 0, Key::Typed(U'ア')},
      {"KeyQ", "@", kCtrl | kAlt, Key::Character('@', Key::Block::Unmapped)},
      {"Digit2", "²", kCtrl | kAlt, Key::Character(0xFD, Key::Block::Unmapped)},
      {"KeyA", "a", kCtrl | kAlt, Key::Character('a').Plus(Key::kCtrl | Key::kAlt)},
      {"KeyH", "♥", 0, Key::Glyph(3, Key::Block::Unmapped)},
      {"KeyC", "c", kCtrl, Key::Character(3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Described(KeyOfBrowserEvent(c.code, c.key, c.modifiers)), Described(c.expected))
        << c.code << " " << c.key;
  }
}

TEST(BrowserKey, TextBecomesCharacterKeysLineBreaksEnter) {
  const std::vector<Key> keys = KeysOfText("1,5\r\nä€♥\x03\x7f\n");
  std::vector<std::string> described;
  for (const Key& key : keys) described.push_back(key.Describe());
  // The euro sign has no cell and says so; the heart is its glyph, no Ctrl+C;
  // control codes in the text are none of the user's keys.
  EXPECT_EQ(described, (std::vector<std::string>{"'1'", "','", "'5'", "Enter", "'ä'",
                                                 "'€' (no cell)", "'♥'", "Enter"}));
  EXPECT_EQ(keys[6], Key::Glyph(3));
  // A pasted comma is the main block's, as a terminal reads it.
  EXPECT_EQ(keys[1].TrapDefinition(), std::string("\0\x33", 2));
}

}  // namespace
