// A key as the program reads it: a character (its code page 437 code) or a
// named key, with the modifiers held. A character typed as text arrives as
// its glyph: a typed or pasted ♥ is the character 3, never Ctrl+C. The
// decoder makes keys from terminal bytes; everything above compares Key
// values, never key texts.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

enum class KeyName : std::uint8_t {
  None,  // the key is a character
  Esc,
  Enter,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  // A character typed that code page 437 has no cell for (€, ³, letters of
  // other scripts), held in Key::code_point. It has no key text; a line
  // input refuses it with a bell, a reader that knows the character may
  // take it.
  NoCell,
  // Not a key: the terminal's window took a new size (for a program that
  // follows it, see Console::FollowTerminalSize).
  Resize,
  // Not keys either: a paste begins and ends. The characters between them
  // were pasted, not typed (see Console's PasteTyping).
  PasteStart,
  PasteEnd,
  // The mouse wheel turned one notch, where a screen reads the wheel (see
  // Console's WheelReading); no other screen gets them.
  WheelUp,
  WheelDown,
};

// F1 to F12 for n = 1..12.
constexpr KeyName FunctionKey(int n) {
  return static_cast<KeyName>(static_cast<int>(KeyName::F1) + n - 1);
}

struct Key {
  // Modifier bits; combine with |.
  static constexpr std::uint8_t kShift = 1;
  static constexpr std::uint8_t kAlt = 2;
  static constexpr std::uint8_t kCtrl = 4;

  // Where the key lies. It tells the scan code and flags that traps match,
  // not which key the program reads: the keypad's '5' is a '5'.
  enum class Block : std::uint8_t {
    Main,      // the main keyboard, the cursor block, the function keys
    Keypad,    // the numeric keypad
    Unmapped,  // a character typed on a layout we do not know: no scan code
  };

  // Lock states at the press, where the platform can tell them (the
  // browser); a terminal reports none, so there they count as off.
  static constexpr std::uint8_t kNumLock = 1;
  static constexpr std::uint8_t kCapsLock = 2;

  std::uint8_t modifiers = 0;
  std::uint8_t locks = 0;
  KeyName name = KeyName::None;
  // The character when name is None. Ctrl with a character is kept as that
  // character ('a' for Ctrl+A), as it is written on the key.
  std::uint8_t character = 0;
  Block block = Block::Main;
  // The Unicode character of a NoCell key; 0 for every other key.
  char32_t code_point = 0;

  constexpr Key() = default;
  // Implicit, so that `key == KeyName::Esc` reads as it should.
  constexpr Key(KeyName key_name, std::uint8_t key_modifiers = 0)
      : modifiers(key_modifiers), name(key_name) {}

  // The key that types code page 437 code `code`. The control codes are the
  // keys that send them: 13 is Enter, 27 Esc, 8 Backspace, 9 Tab, 127
  // Ctrl+Backspace, 0 Ctrl+2, 1 Ctrl+A ... 26 Ctrl+Z, 28 Ctrl+\, 29 Ctrl+],
  // 30 Ctrl+6, 31 Ctrl+-. So a key compares equal however it was produced.
  static constexpr Key Character(std::uint8_t code, Block where = Block::Main) {
    Key key = CharacterKey(code);
    key.block = where;
    return key;
  }

  // The character `code` as its glyph: the same key as Character(code) for
  // the printable codes, and for the codes 1-31 and 127 the character itself,
  // not the control key that sends the code.
  static constexpr Key Glyph(std::uint8_t code, Block where = Block::Main) {
    Key key;
    key.character = code;
    key.block = where;
    return key;
  }
  // A character typed as text (a terminal's UTF-8, a paste, the browser's
  // `key`): an ASCII code as Character() reads it, any other character as
  // the glyph of its code page 437 code, or a NoCell key where it has none.
  static Key Typed(char32_t code_point, Block where = Block::Unmapped);

  // The same key with `more` modifiers held as well.
  constexpr Key Plus(std::uint8_t more) const {
    Key key = *this;
    key.modifiers = static_cast<std::uint8_t>(key.modifiers | more);
    return key;
  }
  // The same key without Shift: a shifted cursor key reads as the plain one.
  constexpr Key Unshifted() const {
    Key key = *this;
    key.modifiers = static_cast<std::uint8_t>(key.modifiers & ~kShift);
    return key;
  }

  constexpr bool IsCharacter() const { return name == KeyName::None; }
  // A character key that types its character into a line: one without
  // modifiers, a glyph of the codes 1-31 and 127 included.
  constexpr bool TypesCharacter() const {
    return IsCharacter() && modifiers == 0 && character != 0;
  }

  // The key text a PC program reads: one character, or code 0 followed by
  // the extended key code (e.g. "\0\x3B" for F1); empty for a combination
  // that has no code (Alt+Up) and for a NoCell key. A glyph of a control code
  // gives that code, as Alt with the code on the PC's keypad did: a reader
  // that must tell it from the control key compares keys, not texts.
  std::string Text() const;
  // The scan code of the standard PC keyboard (set 1); 0 for Unmapped keys.
  std::uint8_t Scan() const;
  // The keyboard-flag byte: 3 Shift, 4 Ctrl, 8 Alt, 32 Num Lock, 64 Caps
  // Lock, 128 the extended block.
  std::uint8_t Flags() const;
  // The key as a trap definition: the flag byte, then the scan code.
  std::string TrapDefinition() const;
  // E.g. "Ctrl+Up", "'7'", "Esc", "Alt+'a'", "'5' (keypad)"; a character
  // without a cell is written with " (no cell)".
  std::string Describe() const;

  // Equal when the program reads the same key: same name or character and
  // same modifiers, wherever the key lies.
  friend constexpr bool operator==(const Key& a, const Key& b) {
    return a.modifiers == b.modifiers && a.name == b.name && a.character == b.character &&
           a.code_point == b.code_point;
  }

 private:
  // The flag byte of the keys held, without the locks.
  std::uint8_t HeldFlags() const;
  static constexpr Key WithCtrl(char c) {
    Key key;
    key.modifiers = kCtrl;
    key.character = static_cast<std::uint8_t>(c);
    return key;
  }
  static constexpr Key CharacterKey(std::uint8_t code) {
    switch (code) {
      case 0:
        return WithCtrl('2');
      case 8:
        return Key(KeyName::Backspace);
      case 9:
        return Key(KeyName::Tab);
      case 13:
        return Key(KeyName::Enter);
      case 27:
        return Key(KeyName::Esc);
      case 28:
        return WithCtrl('\\');
      case 29:
        return WithCtrl(']');
      case 30:
        return WithCtrl('6');
      case 31:
        return WithCtrl('-');
      case 127:
        return Key(KeyName::Backspace, kCtrl);
      default:
        break;
    }
    if (code < 32) return WithCtrl(static_cast<char>('a' + code - 1));
    Key key;
    key.character = code;
    return key;
  }
};

// For test messages.
std::ostream& operator<<(std::ostream& out, const Key& key);
