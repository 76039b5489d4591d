// Terminal input bytes -> PC key presses.
//
// The decoder is a byte-at-a-time state machine: every decision depends only
// on bytes already seen, so input split anywhere decodes the same as input
// read at once.
#include "console/key_decoder.h"

#include <algorithm>
#include <array>

#include "console/cp437.h"

namespace {

// Modifier bits as decoded from the terminal.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;

// Keyboard-flag byte bits.
constexpr std::uint8_t kShiftFlags = 3;
constexpr std::uint8_t kCtrlFlag = 4;
constexpr std::uint8_t kAltFlag = 8;
constexpr std::uint8_t kExtendedFlag = 128;

constexpr std::uint8_t kEscByte = 0x1B;
// An escape sequence longer than this is dropped, however it ends.
constexpr int kMaxSequenceBytes = 32;
// More parameters than any key sequence has: the sequence is dropped.
constexpr std::size_t kMaxParameters = 8;
constexpr int kMaxParameterValue = 100000;

// Keys that terminals send as sequences. F1..F12 are kF1 + 0..11.
enum SequenceKey {
  kUp,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kInsert,
  kDelete,
  kPageUp,
  kPageDown,
  kShiftTab,
  kF1,
};

// US keyboard, scan code set 1: the character of each key from scan code 0x02
// to 0x39, unshifted and shifted; 0 where the key has no character.
constexpr std::uint8_t kFirstCharacterScan = 0x02;
constexpr std::string_view kUnshiftedKeys(
    "1234567890-=\0\0qwertyuiop[]\0\0asdfghjkl;'`\0\\zxcvbnm,./\0\0\0 ", 56);
constexpr std::string_view kShiftedKeys(
    "!@#$%^&*()_+\0\0QWERTYUIOP{}\0\0ASDFGHJKL:\"~\0|ZXCVBNM<>?\0\0\0\0", 56);
static_assert(kUnshiftedKeys.size() == 0x39 - kFirstCharacterScan + 1);

// The scan code of the key that types `c`, and whether Shift is needed; 0 if none.
std::uint8_t ScanOfCharacter(char c, bool& shifted) {
  shifted = false;
  if (c == '\0') return 0;
  if (auto at = kUnshiftedKeys.find(c); at != std::string_view::npos) {
    return static_cast<std::uint8_t>(kFirstCharacterScan + at);
  }
  if (auto at = kShiftedKeys.find(c); at != std::string_view::npos) {
    shifted = true;
    return static_cast<std::uint8_t>(kFirstCharacterScan + at);
  }
  return 0;
}

KeyPress Press(std::string text, std::uint8_t flags, std::uint8_t scan) {
  return KeyPress{std::move(text), flags, scan};
}

std::uint8_t FlagsOf(int modifiers) {
  std::uint8_t flags = 0;
  if (modifiers & kShift) flags |= kShiftFlags;
  if (modifiers & kCtrl) flags |= kCtrlFlag;
  if (modifiers & kAlt) flags |= kAltFlag;
  return flags;
}

}  // namespace

KeyPress KeyForCharacter(std::uint8_t code) {
  const std::string text(1, static_cast<char>(code));
  switch (code) {
    case 0:  // Ctrl+2 has no character
      return Press(ExtendedKey(3), kCtrlFlag, 0x03);
    case 8:
      return Press(text, 0, 0x0E);
    case 9:
      return Press(text, 0, 0x0F);
    case 13:
      return Press(text, 0, 0x1C);
    case 27:
      return Press(text, 0, 0x01);
    case 28:  // Ctrl+backslash
      return Press(text, kCtrlFlag, 0x2B);
    case 29:  // Ctrl+]
      return Press(text, kCtrlFlag, 0x1B);
    case 30:  // Ctrl+6
      return Press(text, kCtrlFlag, 0x07);
    case 31:  // Ctrl+-
      return Press(text, kCtrlFlag, 0x0C);
    case 127:  // Ctrl+Backspace
      return Press(text, kCtrlFlag, 0x0E);
    default:
      break;
  }
  bool shifted = false;
  if (code < 32) {  // Ctrl+letter
    return Press(text, kCtrlFlag, ScanOfCharacter(static_cast<char>('a' + code - 1), shifted));
  }
  if (code < 127) {
    const std::uint8_t scan = ScanOfCharacter(static_cast<char>(code), shifted);
    return Press(text, shifted ? kShiftFlags : 0, scan);
  }
  return Press(text, 0, 0);  // no key of the US keyboard types it
}

namespace {

// Alt with a letter or digit; nothing for other characters.
std::optional<KeyPress> AltKey(std::uint8_t byte) {
  const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
  const bool digit = byte >= '0' && byte <= '9';
  if (!letter && !digit) return std::nullopt;
  bool shifted = false;
  const std::uint8_t scan = ScanOfCharacter(static_cast<char>(byte), shifted);
  // Letters report their scan code; Alt+1..Alt+0 have codes 120..129.
  const std::uint8_t code = letter ? scan : static_cast<std::uint8_t>(scan - 0x02 + 120);
  return Press(ExtendedKey(code), static_cast<std::uint8_t>(kAltFlag | (shifted ? kShiftFlags : 0)),
               scan);
}

// The PC key for a sequence key with modifiers. Alt, Ctrl and Shift are
// looked at in that order; a combination without a code gives nothing.
std::optional<KeyPress> PcKey(int key, int modifiers) {
  if (key >= kF1) {
    const int n = key - kF1 + 1;
    const std::uint8_t scan = static_cast<std::uint8_t>(n <= 10 ? 0x3A + n : 0x57 + n - 11);
    // Codes of F1 and F11, plain / Shift / Ctrl / Alt; the following keys count on from there.
    static constexpr std::array<int, 4> kF1Codes = {59, 84, 94, 104};
    static constexpr std::array<int, 4> kF11Codes = {133, 135, 137, 139};
    const std::size_t variant = (modifiers & kAlt)     ? 3
                                : (modifiers & kCtrl)  ? 2
                                : (modifiers & kShift) ? 1
                                                       : 0;
    const int code = n <= 10 ? kF1Codes[variant] + n - 1 : kF11Codes[variant] + n - 11;
    return Press(ExtendedKey(static_cast<std::uint8_t>(code)), FlagsOf(modifiers), scan);
  }
  if (key == kShiftTab) {
    if (modifiers & (kAlt | kCtrl)) return std::nullopt;
    return Press(ExtendedKey(15), kShiftFlags, 0x0F);
  }
  struct BlockKey {
    std::uint8_t code;
    std::uint8_t ctrl_code;  // 0: Ctrl with this key gives nothing
  };
  static constexpr std::array<BlockKey, 10> kBlock = {{
      {72, 0},    // Up
      {80, 0},    // Down
      {77, 116},  // Right
      {75, 115},  // Left
      {71, 119},  // Home
      {79, 117},  // End
      {82, 0},    // Insert
      {83, 0},    // Delete
      {73, 132},  // Page Up
      {81, 118},  // Page Down
  }};
  const BlockKey& block = kBlock[static_cast<std::size_t>(key)];
  if (modifiers & kAlt) return std::nullopt;
  const std::uint8_t code = (modifiers & kCtrl) ? block.ctrl_code : block.code;
  if (code == 0) return std::nullopt;
  // The scan code is the plain key's code; shifted keys give the plain code.
  return Press(ExtendedKey(code), static_cast<std::uint8_t>(FlagsOf(modifiers) | kExtendedFlag),
               block.code);
}

// Modifier bits from a modifier parameter (1 + bitmask; Meta counts as Alt).
int ModifiersOf(int parameter) {
  if (parameter <= 1) return 0;
  const int mask = parameter - 1;
  int modifiers = 0;
  if (mask & 1) modifiers |= kShift;
  if (mask & (2 | 8)) modifiers |= kAlt;
  if (mask & 4) modifiers |= kCtrl;
  return modifiers;
}

// The key of a letter-final sequence (CSI A, SS3 P, ...), or -1.
int LetterKey(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A':
      return kUp;
    case 'B':
      return kDown;
    case 'C':
      return kRight;
    case 'D':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'P':
      return kF1;
    case 'Q':
      return kF1 + 1;
    case 'R':
      return kF1 + 2;
    case 'S':
      return kF1 + 3;
    default:
      return -1;
  }
}

// The key of CSI n ~, or -1; `modifiers` gains Shift for the F13..F20 numbers
// that the Linux console and rxvt send for Shift+F3..F10.
int TildeKey(int number, int& modifiers) {
  switch (number) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kInsert;
    case 3:
      return kDelete;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPageUp;
    case 6:
      return kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return kF1 + number - 11;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return kF1 + number - 12;
    case 23:
    case 24:
      return kF1 + number - 13;
    default:
      break;
  }
  static constexpr std::array<int, 8> kShiftedFunctionNumbers = {25, 26, 28, 29, 31, 32, 33, 34};
  const auto* it =
      std::find(kShiftedFunctionNumbers.begin(), kShiftedFunctionNumbers.end(), number);
  if (it == kShiftedFunctionNumbers.end()) return -1;
  modifiers |= kShift;
  return kF1 + 2 + static_cast<int>(it - kShiftedFunctionNumbers.begin());
}

// Modifiers of a letter-final sequence with parameters "", "1" or "1;m"; false if other.
bool LetterModifiers(const std::vector<int>& parameters, int& modifiers) {
  if (parameters.size() > 2) return false;
  if (!parameters.empty() && parameters[0] != -1 && parameters[0] != 1) return false;
  if (parameters.size() == 2) modifiers |= ModifiersOf(parameters[1]);
  return true;
}

std::optional<KeyPress> CsiKey(std::uint8_t final_byte, const std::vector<int>& parameters,
                               int modifiers) {
  int key = LetterKey(final_byte);
  if (final_byte == 'Z') key = kShiftTab;
  if (final_byte >= 'a' && final_byte <= 'd') {  // rxvt Shift+arrows
    key = kUp + final_byte - 'a';
    modifiers |= kShift;
  }
  if (key >= 0) {
    if (!LetterModifiers(parameters, modifiers)) return std::nullopt;
    return PcKey(key, modifiers);
  }
  if (final_byte != '~' && final_byte != '$' && final_byte != '^' && final_byte != '@') {
    return std::nullopt;
  }
  if (parameters.empty() || parameters.size() > 2) return std::nullopt;
  if (parameters.size() == 2) modifiers |= ModifiersOf(parameters[1]);
  // rxvt tells the modifiers by the final byte.
  if (final_byte == '$') modifiers |= kShift;
  if (final_byte == '^') modifiers |= kCtrl;
  if (final_byte == '@') modifiers |= kCtrl | kShift;
  key = TildeKey(parameters[0], modifiers);  // bracketed paste 200~ / 201~ give nothing
  if (key < 0) return std::nullopt;
  return PcKey(key, modifiers);
}

// Application keypad keys (SS3 M, SS3 j..y): character and keypad scan code.
std::optional<KeyPress> KeypadKey(std::uint8_t final_byte) {
  if (final_byte == 'M') return Press("\r", kExtendedFlag, 0x1C);
  if (final_byte < 'j' || final_byte > 'y') return std::nullopt;
  static constexpr std::string_view kCharacters = "*+,-./0123456789";
  static constexpr std::array<std::uint8_t, 16> kScans = {0x37, 0x4E, 0x53, 0x4A, 0x53, 0x35,
                                                          0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C,
                                                          0x4D, 0x47, 0x48, 0x49};
  const std::size_t index = final_byte - 'j';
  const std::uint8_t flags = final_byte == 'o' ? kExtendedFlag : 0;  // keypad / is an extended key
  return Press(std::string(1, kCharacters[index]), flags, kScans[index]);
}

std::optional<KeyPress> Ss3Key(std::uint8_t final_byte, const std::vector<int>& parameters,
                               int modifiers) {
  // Modifiers: konsole sends SS3 m P, old VTE SS3 1;m P.
  if (parameters.size() == 1) {
    modifiers |= ModifiersOf(parameters[0]);
  } else if (!LetterModifiers(parameters, modifiers)) {
    return std::nullopt;
  }
  int key = LetterKey(final_byte);
  if (final_byte >= 'a' && final_byte <= 'd') {  // rxvt Ctrl+arrows
    key = kUp + final_byte - 'a';
    modifiers |= kCtrl;
  }
  if (key >= 0) return PcKey(key, modifiers);
  if (modifiers != 0) return std::nullopt;
  return KeypadKey(final_byte);
}

}  // namespace

std::vector<KeyPress> KeyDecoder::Feed(std::string_view bytes) {
  std::vector<KeyPress> keys;
  for (char c : bytes) Step(static_cast<std::uint8_t>(c), keys);
  return keys;
}

std::vector<KeyPress> KeyDecoder::Timeout() {
  std::vector<KeyPress> keys;
  // Lone ESCs are Esc keys; any other fragment is dropped.
  const int escs = state_ == State::kEsc ? 1 : state_ == State::kEscEsc ? 2 : 0;
  for (int i = 0; i < escs; ++i) keys.push_back(KeyForCharacter(27));
  state_ = State::kGround;
  return keys;
}

std::optional<double> KeyDecoder::PendingTimeout() const {
  switch (state_) {
    case State::kGround:
      return std::nullopt;
    case State::kEsc:
    case State::kEscEsc:
      return kLoneEscSeconds;
    default:
      return kFragmentSeconds;
  }
}

void KeyDecoder::ExpectCursorReport() {
  cursor_report_expected_ = true;
}

std::optional<std::pair<int, int>> KeyDecoder::TakeCursorReport() {
  auto report = cursor_report_;
  cursor_report_.reset();
  return report;
}

void KeyDecoder::Step(std::uint8_t byte, std::vector<KeyPress>& keys) {
  switch (state_) {
    case State::kGround:
      Ground(byte, keys);
      return;
    case State::kEsc:
      AfterEsc(byte, keys);
      return;
    case State::kEscEsc:
      // ESC ESC [ / ESC ESC O: Alt with the key of the sequence.
      if (byte == '[' || byte == 'O') {
        StartSequence(byte == '[' ? State::kCsi : State::kSs3, true);
        return;
      }
      // Otherwise the first ESC was the Esc key; the second may still prefix something.
      keys.push_back(KeyForCharacter(27));
      if (byte == kEscByte) return;
      state_ = State::kEsc;
      AfterEsc(byte, keys);
      return;
    case State::kCsi:
    case State::kSs3:
      SequenceByte(byte, keys);
      return;
    case State::kLinuxFunction:
      state_ = State::kGround;
      if (byte < 0x20 || byte > 0x7E) {
        Ground(byte, keys);  // not part of the sequence
      } else if (byte >= 'A' && byte <= 'E') {
        if (auto key = PcKey(kF1 + byte - 'A', alt_ ? kAlt : 0)) keys.push_back(*key);
      }
      return;
    case State::kUtf8:
      Utf8Byte(byte, keys);
      return;
  }
}

void KeyDecoder::Ground(std::uint8_t byte, std::vector<KeyPress>& keys) {
  if (byte == kEscByte) {
    state_ = State::kEsc;
  } else if (byte == 0x7F) {
    keys.push_back(KeyForCharacter(8));  // DEL is the Backspace key
  } else if (byte < 0x80) {
    keys.push_back(KeyForCharacter(byte));
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    StartUtf8(byte, false);
  }  // other bytes cannot start a UTF-8 character: dropped
}

void KeyDecoder::AfterEsc(std::uint8_t byte, std::vector<KeyPress>& keys) {
  state_ = State::kGround;
  if (byte == '[' || byte == 'O') {
    StartSequence(byte == '[' ? State::kCsi : State::kSs3, false);
  } else if (byte == kEscByte) {
    state_ = State::kEscEsc;
  } else if (byte == '\t') {
    keys.push_back(PcKey(kShiftTab, 0).value());  // the Linux console's Shift+Tab
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    StartUtf8(byte, true);  // Alt with a character: read it whole, then drop it
  } else if (auto key = AltKey(byte)) {
    keys.push_back(*key);
  }
}

void KeyDecoder::StartSequence(State state, bool alt) {
  state_ = state;
  alt_ = alt;
  length_ = alt ? 3 : 2;  // the ESC (ESC ESC) and the [ or O
  private_marker_ = 0;
  has_parameters_ = false;
  parameter_ = -1;
  parameters_.clear();
  intermediate_ = false;
  malformed_ = false;
}

void KeyDecoder::SequenceByte(std::uint8_t byte, std::vector<KeyPress>& keys) {
  if (byte < 0x20 || byte > 0x7E) {
    // A control or non-ASCII byte ends the sequence unfinished; the byte itself is a key.
    state_ = State::kGround;
    Ground(byte, keys);
    return;
  }
  if (++length_ > kMaxSequenceBytes) malformed_ = true;
  const bool first_byte = length_ == (alt_ ? 4 : 3);
  if (state_ == State::kCsi && first_byte && byte == '[') {
    state_ = State::kLinuxFunction;  // Linux console F1..F5: ESC [ [ A..E
    return;
  }
  if (byte >= 0x40) {
    FinishSequence(byte, keys);
    return;
  }
  if (byte < 0x30) {  // intermediate byte
    // rxvt ends modified keys with '$' (Shift): a final byte there.
    if (byte == '$' && !intermediate_ && private_marker_ == 0 && state_ == State::kCsi) {
      FinishSequence(byte, keys);
      return;
    }
    intermediate_ = true;
    return;
  }
  // Parameter byte.
  if (intermediate_) malformed_ = true;
  const bool first = !has_parameters_ && private_marker_ == 0;
  if (byte >= '<') {
    if (first) {
      private_marker_ = static_cast<char>(byte);
    } else {
      malformed_ = true;
    }
    return;
  }
  has_parameters_ = true;
  if (byte == ';') {
    if (parameters_.size() >= kMaxParameters) malformed_ = true;
    if (!malformed_) parameters_.push_back(parameter_);
    parameter_ = -1;
  } else if (byte == ':') {
    malformed_ = true;  // sub-parameters belong to no key we know
  } else {
    parameter_ = std::min(kMaxParameterValue, std::max(parameter_, 0) * 10 + (byte - '0'));
  }
}

void KeyDecoder::FinishSequence(std::uint8_t final_byte, std::vector<KeyPress>& keys) {
  const bool ss3 = state_ == State::kSs3;
  state_ = State::kGround;
  if (malformed_) return;
  if (has_parameters_) parameters_.push_back(parameter_);
  if (!ss3 && final_byte == 'R' && TakeAsCursorReport()) return;
  if (private_marker_ != 0 || intermediate_) return;
  const int modifiers = alt_ ? kAlt : 0;
  auto key =
      ss3 ? Ss3Key(final_byte, parameters_, modifiers) : CsiKey(final_byte, parameters_, modifiers);
  if (key) keys.push_back(std::move(*key));
}

// CSI row;col R while a report is expected, or CSI ? row;col[;page] R at any
// time (taken or dropped): true when the sequence is used up as a report.
bool KeyDecoder::TakeAsCursorReport() {
  if (intermediate_ || alt_) return false;
  const bool extended = private_marker_ == '?';
  if (private_marker_ != 0 && !extended) return false;
  const bool shape = parameters_.size() == 2 || (extended && parameters_.size() == 3);
  if (!shape) return extended;
  if (!cursor_report_expected_) return extended;
  cursor_report_expected_ = false;
  cursor_report_ = std::pair(std::max(parameters_[0], 1), std::max(parameters_[1], 1));
  return true;
}

void KeyDecoder::StartUtf8(std::uint8_t lead, bool alt) {
  state_ = State::kUtf8;
  alt_ = alt;
  continuation_low_ = 0x80;
  continuation_high_ = 0xBF;
  if (lead < 0xE0) {
    continuation_bytes_ = 1;
    code_point_ = lead & 0x1F;
  } else if (lead < 0xF0) {
    continuation_bytes_ = 2;
    code_point_ = lead & 0x0F;
    if (lead == 0xE0) continuation_low_ = 0xA0;   // no overlong forms
    if (lead == 0xED) continuation_high_ = 0x9F;  // no surrogates
  } else {
    continuation_bytes_ = 3;
    code_point_ = lead & 0x07;
    if (lead == 0xF0) continuation_low_ = 0x90;
    if (lead == 0xF4) continuation_high_ = 0x8F;  // nothing above U+10FFFF
  }
}

void KeyDecoder::Utf8Byte(std::uint8_t byte, std::vector<KeyPress>& keys) {
  if (byte < continuation_low_ || byte > continuation_high_) {
    state_ = State::kGround;  // the broken character is dropped
    Ground(byte, keys);
    return;
  }
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  continuation_low_ = 0x80;
  continuation_high_ = 0xBF;
  if (--continuation_bytes_ > 0) return;
  state_ = State::kGround;
  if (alt_) return;
  // A character typed on a non-US layout: its code, but no US key.
  if (auto code = UnicodeToCp437(code_point_))
    keys.push_back(Press(std::string(1, static_cast<char>(*code)), 0, 0));
}
