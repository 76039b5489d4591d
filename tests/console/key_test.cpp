/*
 * Checks a Key against tables that give, for one key, its PC form (text, flag byte and scan code)
 * and its printed name. PcKeyOf turns the Key into a PcKey that can be compared whole, and
 * Describe gives the name. Further tests cover the way back from a character code to the key that
 * sends it, what equality takes into account, and the two bytes that define a key trap. The tests
 * share no state, so their order does not matter.
 */
#include "console/key.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/pc_key.h"

namespace {

constexpr std::uint8_t kShift = Key::kShift;
constexpr std::uint8_t kAlt = Key::kAlt;
constexpr std::uint8_t kCtrl = Key::kCtrl;

Key C(char c) {
  return Key::Character(static_cast<std::uint8_t>(c));
}

// Builds the two-byte text of an extended key. The zero byte comes from the count constructor
// because a plain "\0" literal would give an empty string.
std::string E(int code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

// Flags add up: Shift 3, Ctrl 4, Alt 8, and 128 on cursor keys and some keypad keys.
// Ctrl+Shift+Left is 128 + 4 + 3 = 135. F1 has an extended text too, yet its flag byte is 0, so
// 128 cannot be derived from the text.
TEST(Key, TextFlagsScanCodeAndDescription) {
  struct Case {
    Key key;
    PcKey pc;
    std::string described;
  };
  const Case cases[] = {
      {C(','), {",", 0, 0x33}, "','"},
      {C('A'), {"A", 3, 0x1E}, "'A'"},  // Shift is told by the character
      {C('?'), {"?", 3, 0x35}, "'?'"},
      {Key::Character(0x84), {"\x84", 0, 0}, "'ä'"},
      {C('a').Plus(kCtrl), {"\x01", 4, 0x1E}, "Ctrl+'a'"},
      {C('2').Plus(kCtrl), {E(3), 4, 0x03}, "Ctrl+'2'"},
      {C('a').Plus(kAlt), {E(30), 8, 0x1E}, "Alt+'a'"},
      {C('A').Plus(kAlt), {E(30), 11, 0x1E}, "Alt+'A'"},
      {C('0').Plus(kAlt), {E(129), 8, 0x0B}, "Alt+'0'"},
      {KeyName::Esc, {"\x1b", 0, 0x01}, "Esc"},
      {KeyName::Enter, {"\r", 0, 0x1C}, "Enter"},
      {KeyName::Backspace, {"\b", 0, 0x0E}, "Backspace"},
      {Key(KeyName::Backspace, kCtrl), {"\x7f", 4, 0x0E}, "Ctrl+Backspace"},
      {KeyName::Tab, {"\t", 0, 0x0F}, "Tab"},
      {Key(KeyName::Tab, kShift), {E(15), 3, 0x0F}, "Shift+Tab"},
      {KeyName::Up, {E(72), 128, 0x48}, "Up"},
      {Key(KeyName::Up, kShift), {E(72), 131, 0x48}, "Shift+Up"},
      {Key(KeyName::Left, kCtrl | kShift), {E(115), 135, 0x4B}, "Ctrl+Shift+Left"},
      {Key(KeyName::PageUp, kCtrl), {E(132), 132, 0x49}, "Ctrl+PageUp"},
      {KeyName::Delete, {E(83), 128, 0x53}, "Delete"},
      {KeyName::F1, {E(59), 0, 0x3B}, "F1"},
      {KeyName::F10, {E(68), 0, 0x44}, "F10"},
      {Key(KeyName::F1, kCtrl | kShift), {E(94), 7, 0x3B}, "Ctrl+Shift+F1"},
      {Key(KeyName::F12, kAlt), {E(140), 8, 0x58}, "Alt+F12"},
      {Key::Character('5', Key::Block::Keypad), {"5", 0, 0x4C}, "'5' (keypad)"},
      {Key::Character('/', Key::Block::Keypad), {"/", 128, 0x35}, "'/' (keypad)"},
      {Key::Character('\r', Key::Block::Keypad), {"\r", 128, 0x1C}, "Enter (keypad)"},
      {Key::Character(0x15, Key::Block::Unmapped), {"\x15", 0, 0}, "Ctrl+'u' (no US key)"},
      // Combinations without a PC code have no text.
      {Key(KeyName::Up, kAlt), {"", 136, 0x48}, "Alt+Up"},
      {Key(KeyName::Up, kCtrl), {"", 132, 0x48}, "Ctrl+Up"},
      {C(',').Plus(kAlt), {"", 8, 0x33}, "Alt+','"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PcKeyOf(c.key), c.pc) << c.described;
    EXPECT_EQ(c.key.Describe(), c.described);
  }
  // The stream operator must print what Describe returns.
  std::ostringstream printed;
  printed << Key(KeyName::Home, kCtrl);
  EXPECT_EQ(printed.str(), "Ctrl+Home");
}

// Code 127 is Ctrl+Backspace here, while plain Backspace is 8.
TEST(Key, CharacterCodesAreTheKeysThatSendThem) {
  const std::pair<std::uint8_t, Key> cases[] = {
      {13, KeyName::Enter},
      {27, KeyName::Esc},
      {8, KeyName::Backspace},
      {9, KeyName::Tab},
      {127, Key(KeyName::Backspace, kCtrl)},
      {0, C('2').Plus(kCtrl)},
      {1, C('a').Plus(kCtrl)},
      {26, C('z').Plus(kCtrl)},
      {28, C('\\').Plus(kCtrl)},
      {29, C(']').Plus(kCtrl)},
      {30, C('6').Plus(kCtrl)},
      {31, C('-').Plus(kCtrl)},
  };
  for (const auto& [code, key] : cases) {
    EXPECT_EQ(Key::Character(code), key) << int{code};
    // Equality leaves out the block a key lies on, so the descriptions are compared as well. The
    // cast to int makes a failure show the code as a number, not as a raw character.
    EXPECT_EQ(Key::Character(code).Describe(), key.Describe()) << int{code};
  }
}

// Code 1 gives Ctrl+A with the scan code of the A key, 0x1E. Code 0 becomes the two-byte text of
// Ctrl+2, and 132 has no US key, so its scan code is 0.
TEST(Key, CharacterKeysGiveUsKeyboardScanCodes) {
  const std::vector<std::pair<std::uint8_t, PcKey>> cases = {
      {',', {",", 0, 0x33}},   {'a', {"a", 0, 0x1E}},   {'1', {"1", 0, 0x02}},
      {' ', {" ", 0, 0x39}},   {'\\', {"\\", 0, 0x2B}}, {'?', {"?", 3, 0x35}},
      {'~', {"~", 3, 0x29}},   {13, {"\r", 0, 0x1C}},   {27, {"\x1b", 0, 0x01}},
      {9, {"\t", 0, 0x0F}},    {8, {"\b", 0, 0x0E}},    {1, {"\x01", 4, 0x1E}},
      {26, {"\x1a", 4, 0x2C}}, {29, {"\x1d", 4, 0x1B}}, {132, {"\x84", 0, 0}},
      {0, {E(3), 4, 0x03}},
  };
  for (const auto& [code, expected] : cases)
    EXPECT_EQ(PcKeyOf(Key::Character(code)), expected) << int{code};
}

// The block is ignored, modifiers are not. 'a' and 'A' differ because a character carries its
// Shift in its code.
TEST(Key, EqualWhereverItLiesButNotWithOtherModifiers) {
  EXPECT_EQ(Key::Character('5', Key::Block::Keypad), C('5'));
  EXPECT_EQ(Key::Character(27, Key::Block::Unmapped), Key(KeyName::Esc));
  EXPECT_NE(Key(KeyName::Up, kShift), Key(KeyName::Up));
  EXPECT_EQ(Key(KeyName::Up, kShift).Unshifted(), Key(KeyName::Up));
  EXPECT_NE(C('a'), C('A'));
  EXPECT_NE(Key(KeyName::F1), Key(KeyName::F2));
  EXPECT_EQ(FunctionKey(12), KeyName::F12);
}

TEST(Key, TrapDefinitionIsTheFlagByteThenTheScanCode) {
  // The length 2 is needed: the flag byte is zero and would otherwise end the string at once.
  EXPECT_EQ(C(',').TrapDefinition(), std::string("\x00\x33", 2));
  EXPECT_EQ(Key(KeyName::F10).TrapDefinition(), std::string("\x00\x44", 2));
  // Flags 128 + 3 = 131 = 0x83; with no zero byte the plain literal is enough.
  EXPECT_EQ(Key(KeyName::Up, kShift).TrapDefinition(), "\x83\x48");
}

}  // namespace
