// What a key is on a PC: its key text, scan code and keyboard flags.
#include "console/key.h"

#include <array>
#include <optional>
#include <ostream>
#include <string_view>

#include "console/cp437.h"
#include "console/utf8.h"

namespace {

// Keyboard-flag byte bits.
constexpr std::uint8_t kShiftFlags = 3;
constexpr std::uint8_t kCtrlFlag = 4;
constexpr std::uint8_t kAltFlag = 8;
constexpr std::uint8_t kNumLockFlag = 32;
constexpr std::uint8_t kCapsLockFlag = 64;
constexpr std::uint8_t kExtendedFlag = 128;

constexpr std::uint8_t kEscScan = 0x01;
constexpr std::uint8_t kBackspaceScan = 0x0E;
constexpr std::uint8_t kTabScan = 0x0F;
constexpr std::uint8_t kEnterScan = 0x1C;
// Shift+Tab and Ctrl+2 send their codes behind a 0 byte; Ctrl+Backspace sends 127 as a single
// character.
constexpr std::uint8_t kShiftTabCode = 15;
constexpr std::uint8_t kCtrlBackspaceCode = 127;
constexpr std::uint8_t kCtrl2Code = 3;

// US keyboard, scan code set 1: the character of each key from scan code 0x02
// to 0x39, unshifted and shifted; 0 where the key has no character.
constexpr std::uint8_t kFirstCharacterScan = 0x02;
// The length is given because the text contains 0 bytes, at which a plain C string would end. A
// character's index plus 2 is its scan code: 'q' at index 14 is 0x10. Both tables must keep the
// same positions.
constexpr std::string_view kUnshiftedKeys(
    "1234567890-=\0\0qwertyuiop[]\0\0asdfghjkl;'`\0\\zxcvbnm,./\0\0\0 ", 56);
constexpr std::string_view kShiftedKeys(
    "!@#$%^&*()_+\0\0QWERTYUIOP{}\0\0ASDFGHJKL:\"~\0|ZXCVBNM<>?\0\0\0\0", 56);
static_assert(kUnshiftedKeys.size() == 0x39 - kFirstCharacterScan + 1);

// The scan code of the key that types `c`, and whether Shift is needed; 0 if none.
std::uint8_t ScanOfCharacter(std::uint8_t c, bool& shifted) {
  shifted = false;
  // 0 marks the gaps in the tables, so searching for it would find index 12 and answer 0x0E, the
  // Backspace key.
  if (c == 0 || c >= 0x80) return 0;
  const char ch = static_cast<char>(c);
  if (auto at = kUnshiftedKeys.find(ch); at != std::string_view::npos) {
    return static_cast<std::uint8_t>(kFirstCharacterScan + at);
  }
  if (auto at = kShiftedKeys.find(ch); at != std::string_view::npos) {
    shifted = true;
    return static_cast<std::uint8_t>(kFirstCharacterScan + at);
  }
  return 0;
}

// The numeric keypad's characters and their scan codes.
constexpr std::string_view kKeypadCharacters = "*+,-./0123456789";
// Runs parallel to kKeypadCharacters: '7' at index 13 is 0x47. The comma and the point share 0x53.
constexpr std::array<std::uint8_t, 16> kKeypadScans = {
    0x37, 0x4E, 0x53, 0x4A, 0x53, 0x35, 0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

std::uint8_t LockFlags(std::uint8_t locks) {
  return static_cast<std::uint8_t>(((locks & Key::kNumLock) ? kNumLockFlag : 0) |
                                   ((locks & Key::kCapsLock) ? kCapsLockFlag : 0));
}

// Key's modifier bits are not the flag byte's: Alt is 2 there and 8 here, and Shift sets two bits
// because a Key does not tell left from right. Ctrl+Alt, 6 as modifiers, becomes 12.
std::uint8_t FlagsOf(std::uint8_t modifiers) {
  std::uint8_t flags = 0;
  if (modifiers & Key::kShift) flags |= kShiftFlags;
  if (modifiers & Key::kCtrl) flags |= kCtrlFlag;
  if (modifiers & Key::kAlt) flags |= kAltFlag;
  return flags;
}

// Relies on F1 to F12 standing together and in order in KeyName, as FunctionNumber does.
bool IsFunctionKey(KeyName name) {
  return name >= KeyName::F1 && name <= KeyName::F12;
}
int FunctionNumber(KeyName name) {
  return static_cast<int>(name) - static_cast<int>(KeyName::F1) + 1;
}

// The cursor and editing block: plain code (also the scan code) and the
// code with Ctrl (0: Ctrl with this key has none). Alt gives none.
struct BlockKey {
  KeyName name;
  std::uint8_t code;
  std::uint8_t ctrl_code;
};
constexpr std::array<BlockKey, 10> kBlockKeys = {{
    {KeyName::Up, 72, 0},
    {KeyName::Down, 80, 0},
    {KeyName::Right, 77, 116},
    {KeyName::Left, 75, 115},
    {KeyName::Home, 71, 119},
    {KeyName::End, 79, 117},
    {KeyName::Insert, 82, 0},
    {KeyName::Delete, 83, 0},
    {KeyName::PageUp, 73, 132},
    {KeyName::PageDown, 81, 118},
}};

// Null for names outside the block, among them Resize, the paste marks and the wheel, which
// therefore get neither key text nor scan code.
const BlockKey* FindBlockKey(KeyName name) {
  for (const BlockKey& key : kBlockKeys) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

// The extended code of an F-key. Alt, Ctrl and Shift are looked at in that
// order, as the BIOS does.
std::uint8_t FunctionCode(int n, std::uint8_t modifiers) {
  // Codes of F1 and F11, plain / Shift / Ctrl / Alt; the following keys count on from there.
  static constexpr std::array<int, 4> kF1Codes = {59, 84, 94, 104};
  static constexpr std::array<int, 4> kF11Codes = {133, 135, 137, 139};
  const std::size_t variant = (modifiers & Key::kAlt)     ? 3
                              : (modifiers & Key::kCtrl)  ? 2
                              : (modifiers & Key::kShift) ? 1
                                                          : 0;
  // F11 and F12 need their own row because their codes do not follow F10's. Shift+F3 is 84 + 3 - 1
  // = 86, Alt+F12 is 139 + 12 - 11 = 140.
  return static_cast<std::uint8_t>(n <= 10 ? kF1Codes[variant] + n - 1
                                           : kF11Codes[variant] + n - 11);
}

std::string Extended(std::uint8_t code) {
  // Built from a count and a character, as the literal "\0" would make an empty string and lose
  // the leading 0.
  return std::string(1, '\0') + static_cast<char>(code);
}

// The code a character key sends with Ctrl: 1..26 for the letters, 28..31
// for \ ] 6 -; nothing for other keys (Ctrl+2 is an extended key).
std::optional<std::uint8_t> ControlCode(std::uint8_t c) {
  // Lower case only, the form in which Key::Character stores Ctrl with a letter; Ctrl with a
  // stored 'A' has no code.
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 1);
  switch (c) {
    case '\\':
      return 28;
    case ']':
      return 29;
    case '6':
      return 30;
    case '-':
      return 31;
    default:
      return std::nullopt;
  }
}

std::string CharacterText(const Key& key) {
  const std::uint8_t c = key.character;
  // Compares the whole modifier set, so combinations such as Ctrl+Alt, or Shift as a separate
  // modifier, give no text. A shifted character is normally stored as itself, 'A' or '!', without
  // kShift.
  switch (key.modifiers) {
    case 0:
      return std::string(1, static_cast<char>(c));
    case Key::kCtrl:
      if (c == '2') return Extended(kCtrl2Code);
      if (auto code = ControlCode(c)) return std::string(1, static_cast<char>(*code));
      return {};
    case Key::kAlt: {
      // Letters report their scan code; Alt+1..Alt+0 have codes 120..129.
      bool shifted = false;
      // Both cases of a letter lie on one key, so Alt with 'a' or 'A' gives 0x1E, and the Shift
      // answer is not used.
      const std::uint8_t scan = ScanOfCharacter(c, shifted);
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      const bool digit = c >= '0' && c <= '9';
      if (letter) return Extended(scan);
      // The digit keys have scan codes 2 to 11 in the order 1 to 9, 0, so '1' gives 120 and '0'
      // gives 129.
      if (digit) return Extended(static_cast<std::uint8_t>(scan - 0x02 + 120));
      return {};
    }
    default:
      return {};
  }
}

// An empty result means the combination has no code on a PC; the key decoder drops named keys on
// that ground. Esc, Enter, Backspace and Tab accept just the modifiers listed, while function keys
// have a code under any.
std::string NamedText(const Key& key) {
  const std::uint8_t m = key.modifiers;
  switch (key.name) {
    case KeyName::Esc:
      return m == 0 ? std::string(1, '\x1b') : std::string();
    case KeyName::Enter:
      return m == 0 ? std::string(1, '\r') : std::string();
    case KeyName::Backspace:
      if (m == 0) return std::string(1, '\b');
      if (m == Key::kCtrl) return std::string(1, static_cast<char>(kCtrlBackspaceCode));
      return {};
    case KeyName::Tab:
      if (m == 0) return std::string(1, '\t');
      if (m == Key::kShift) return Extended(kShiftTabCode);
      return {};
    default:
      break;
  }
  if (IsFunctionKey(key.name)) return Extended(FunctionCode(FunctionNumber(key.name), m));
  const BlockKey* block = FindBlockKey(key.name);
  if (block == nullptr || (m & Key::kAlt)) return {};
  // Shift is ignored here: Shift+Left reads as Left, 75. Ctrl+Left gives 115, and Ctrl+Up, whose
  // table entry is 0, gives nothing.
  const std::uint8_t code = (m & Key::kCtrl) ? block->ctrl_code : block->code;
  if (code == 0) return {};
  return Extended(code);
}

std::string_view NameText(KeyName name) {
  static constexpr std::array<std::string_view, 15> kNames = {
      "",      "Esc",  "Enter", "Backspace", "Tab",      "Up",     "Down",  "Left",
      "Right", "Home", "End",   "PageUp",    "PageDown", "Insert", "Delete"};
  // The table follows KeyName from None to Delete. Later names would index past its end, so
  // Describe handles them first; a name added to the enum needs a branch there.
  return kNames[static_cast<std::size_t>(name)];
}

}  // namespace

Key Key::Typed(char32_t code_point, Block where) {
  // ASCII goes through Character, so a typed '\r' becomes Enter and code 3 becomes Ctrl+C, while ♥
  // becomes glyph 3 below.
  if (code_point < 0x80) return Character(static_cast<std::uint8_t>(code_point), where);
  if (const std::optional<std::uint8_t> code = UnicodeToCp437(code_point)) {
    return Glyph(*code, where);
  }
  Key key(KeyName::NoCell);
  key.code_point = code_point;
  // Whatever block the caller passed, a character without a cell has no known key, so Scan and
  // Flags both report 0 for it.
  key.block = Block::Unmapped;
  return key;
}

std::string Key::Text() const {
  return IsCharacter() ? CharacterText(*this) : NamedText(*this);
}

std::uint8_t Key::Scan() const {
  if (block == Block::Unmapped) return 0;
  if (IsCharacter()) {
    if (block == Block::Keypad) {
      const auto at = kKeypadCharacters.find(static_cast<char>(character));
      // Characters the keypad lacks have no scan code. Keypad Enter is a named key and takes the
      // main Enter's code below; only its extended flag tells the two apart.
      return at == std::string_view::npos ? 0 : kKeypadScans[at];
    }
    bool shifted = false;
    return ScanOfCharacter(character, shifted);
  }
  switch (name) {
    case KeyName::Esc:
      return kEscScan;
    case KeyName::Enter:
      return kEnterScan;
    case KeyName::Backspace:
      return kBackspaceScan;
    case KeyName::Tab:
      return kTabScan;
    default:
      break;
  }
  if (IsFunctionKey(name)) {
    const int n = FunctionNumber(name);
    // The scan codes are not contiguous either: F1 to F10 are 0x3B to 0x44, F11 and F12 are 0x57
    // and 0x58.
    return static_cast<std::uint8_t>(n <= 10 ? 0x3A + n : 0x57 + n - 11);
  }
  // Shifted and Ctrl cursor keys keep the plain key's scan code.
  const BlockKey* key = FindBlockKey(name);
  return key == nullptr ? 0 : key->code;
}

std::uint8_t Key::Flags() const {
  // Returns before the locks are added, so an Unmapped key gives 0 even with Num Lock on.
  if (block == Block::Unmapped) return 0;
  return static_cast<std::uint8_t>(HeldFlags() | LockFlags(locks));
}

std::uint8_t Key::HeldFlags() const {
  if (block == Block::Keypad) {
    // Keypad Enter and keypad / belong to the extended block.
    const bool extended = name == KeyName::Enter || (IsCharacter() && character == '/');
    // No Shift is derived from a keypad character: '+' needs it on the main keyboard but has a key
    // of its own here.
    return static_cast<std::uint8_t>(FlagsOf(modifiers) | (extended ? kExtendedFlag : 0));
  }
  if (IsCharacter()) {
    bool shifted = false;
    ScanOfCharacter(character, shifted);
    // The character itself can imply Shift: '!' has no modifiers stored, yet its flags are 3, as
    // the keyboard would report.
    return static_cast<std::uint8_t>(FlagsOf(modifiers) | (shifted ? kShiftFlags : 0));
  }
  // In the Main block these are the separate cursor keys, hence the extended flag; the same names
  // in the Keypad block go without it.
  const bool extended = FindBlockKey(name) != nullptr;
  return static_cast<std::uint8_t>(FlagsOf(modifiers) | (extended ? kExtendedFlag : 0));
}

std::string Key::TrapDefinition() const {
  // Two bytes for every key, zeros included. Ctrl+Up gives 4 + 128 = 132 and then 72. Lock states
  // count, so with Caps Lock on 'a' gives 64 and 0x1E, where it is otherwise 0 and 0x1E.
  return std::string{static_cast<char>(Flags()), static_cast<char>(Scan())};
}

std::string Key::Describe() const {
  std::string text;
  if (modifiers & kCtrl) text += "Ctrl+";
  if (modifiers & kAlt) text += "Alt+";
  if (modifiers & kShift) text += "Shift+";
  if (IsFunctionKey(name)) {
    text += 'F';
    text += std::to_string(FunctionNumber(name));
  } else if (name == KeyName::Resize) {
    text += "Resize";
  } else if (name == KeyName::PasteStart) {
    text += "Paste start";
  } else if (name == KeyName::PasteEnd) {
    text += "Paste end";
  } else if (name == KeyName::WheelUp) {
    text += "Wheel up";
  } else if (name == KeyName::WheelDown) {
    text += "Wheel down";
  } else if (name == KeyName::NoCell) {
    text += '\'';
    AppendUtf8(text, code_point);
    text += "' (no cell)";
    // Returns early because a NoCell key from Typed is Unmapped and would also get the " (no US
    // key)" ending.
    return text;
  } else if (!IsCharacter()) {
    text += NameText(name);
  } else {
    text += '\'';
    // The stored code is code page 437 while the description is UTF-8, so a glyph such as 3 has to
    // be converted before it is appended.
    text += Cp437ToUtf8(std::string(1, static_cast<char>(character)));
    text += '\'';
  }
  if (block == Block::Keypad) text += " (keypad)";
  if (block == Block::Unmapped) text += " (no US key)";
  return text;
}

std::ostream& operator<<(std::ostream& out, const Key& key) {
  return out << key.Describe();
}
