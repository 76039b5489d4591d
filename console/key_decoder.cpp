// Terminal input bytes -> keys.
//
// The decoder is a byte-at-a-time state machine: every decision depends only
// on bytes already seen, so input split anywhere decodes the same as input
// read at once.
#include "console/key_decoder.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kShift = Key::kShift;
constexpr int kAlt = Key::kAlt;
constexpr int kCtrl = Key::kCtrl;

constexpr std::uint8_t kEscByte = 0x1B;
// CSI 200 ~ opens a bracketed paste, CSI 201 ~ closes it.
constexpr int kPasteStartNumber = 200;
constexpr int kPasteEndNumber = 201;
// An escape sequence longer than this is dropped, however it ends.
constexpr int kMaxSequenceBytes = 32;
// More parameters than any key sequence has: the sequence is dropped.
constexpr std::size_t kMaxParameters = 8;
constexpr int kMaxParameterValue = 100000;

// A named key with modifiers, or nothing when that combination has no PC
// code (Alt+Up, Ctrl+Tab): such a key is dropped.
std::optional<Key> PcKey(KeyName name, int modifiers) {
  const Key key = Key(name).Plus(static_cast<std::uint8_t>(modifiers));
  if (key.Text().empty()) return std::nullopt;
  return key;
}

// Alt with a letter or digit; nothing for other characters.
std::optional<Key> AltKey(std::uint8_t byte) {
  const Key key = Key::Character(byte).Plus(Key::kAlt);
  if (key.Text().empty()) return std::nullopt;
  return key;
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

// The key of a letter-final sequence (CSI A, SS3 P, ...), or None.
KeyName LetterKey(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A':
      return KeyName::Up;
    case 'B':
      return KeyName::Down;
    case 'C':
      return KeyName::Right;
    case 'D':
      return KeyName::Left;
    case 'H':
      return KeyName::Home;
    case 'F':
      return KeyName::End;
    case 'P':
      return KeyName::F1;
    case 'Q':
      return KeyName::F2;
    case 'R':
      return KeyName::F3;
    case 'S':
      return KeyName::F4;
    default:
      return KeyName::None;
  }
}

// The key of CSI n ~, or None; `modifiers` gains Shift for the F13..F20 numbers
// that the Linux console and rxvt send for Shift+F3..F10.
KeyName TildeKey(int number, int& modifiers) {
  switch (number) {
    case 1:
    case 7:
      return KeyName::Home;
    case 2:
      return KeyName::Insert;
    case 3:
      return KeyName::Delete;
    case 4:
    case 8:
      return KeyName::End;
    case 5:
      return KeyName::PageUp;
    case 6:
      return KeyName::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return FunctionKey(number - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return FunctionKey(number - 11);
    case 23:
    case 24:
      return FunctionKey(number - 12);
    default:
      break;
  }
  static constexpr std::array<int, 8> kShiftedFunctionNumbers = {25, 26, 28, 29, 31, 32, 33, 34};
  const auto* it =
      std::find(kShiftedFunctionNumbers.begin(), kShiftedFunctionNumbers.end(), number);
  if (it == kShiftedFunctionNumbers.end()) return KeyName::None;
  modifiers |= kShift;
  return FunctionKey(3 + static_cast<int>(it - kShiftedFunctionNumbers.begin()));
}

// Modifiers of a letter-final sequence with parameters "", "1" or "1;m"; false if other.
bool LetterModifiers(const std::vector<int>& parameters, int& modifiers) {
  if (parameters.size() > 2) return false;
  if (!parameters.empty() && parameters[0] != -1 && parameters[0] != 1) return false;
  if (parameters.size() == 2) modifiers |= ModifiersOf(parameters[1]);
  return true;
}

// rxvt's lower-case arrow finals a..d.
KeyName RxvtArrow(std::uint8_t final_byte) {
  static constexpr std::array<KeyName, 4> kArrows = {KeyName::Up, KeyName::Down, KeyName::Right,
                                                     KeyName::Left};
  return kArrows[final_byte - 'a'];
}

std::optional<Key> CsiKey(std::uint8_t final_byte, const std::vector<int>& parameters,
                          int modifiers) {
  KeyName key = LetterKey(final_byte);
  if (final_byte == 'Z') {
    key = KeyName::Tab;
    modifiers |= kShift;
  }
  if (final_byte >= 'a' && final_byte <= 'd') {  // rxvt Shift+arrows
    key = RxvtArrow(final_byte);
    modifiers |= kShift;
  }
  if (key != KeyName::None) {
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
  key = TildeKey(parameters[0], modifiers);  // a stray paste end (201~) gives nothing
  if (key == KeyName::None) return std::nullopt;
  return PcKey(key, modifiers);
}

// Application keypad keys (SS3 M, SS3 j..y): character and keypad scan code.
// Application keypad keys (SS3 M, SS3 j..y) on the keypad block.
std::optional<Key> KeypadKey(std::uint8_t final_byte) {
  if (final_byte == 'M') return Key::Character('\r', Key::Block::Keypad);
  if (final_byte < 'j' || final_byte > 'y') return std::nullopt;
  static constexpr std::string_view kCharacters = "*+,-./0123456789";
  return Key::Character(static_cast<std::uint8_t>(kCharacters[final_byte - 'j']),
                        Key::Block::Keypad);
}

std::optional<Key> Ss3Key(std::uint8_t final_byte, const std::vector<int>& parameters,
                          int modifiers) {
  // Modifiers: konsole sends SS3 m P, old VTE SS3 1;m P.
  if (parameters.size() == 1) {
    modifiers |= ModifiersOf(parameters[0]);
  } else if (!LetterModifiers(parameters, modifiers)) {
    return std::nullopt;
  }
  KeyName key = LetterKey(final_byte);
  if (final_byte >= 'a' && final_byte <= 'd') {  // rxvt Ctrl+arrows
    key = RxvtArrow(final_byte);
    modifiers |= kCtrl;
  }
  if (key != KeyName::None) return PcKey(key, modifiers);
  if (modifiers != 0) return std::nullopt;
  return KeypadKey(final_byte);
}

// The wheel's notches among SGR mouse reports (CSI < b;x;y M): button 64 up,
// 65 down, whatever modifiers (4 Shift, 8 Meta, 16 Ctrl) were held. Presses,
// releases, motion and the sideways wheel give nothing.
std::optional<Key> SgrWheelKey(const std::vector<int>& parameters) {
  constexpr int kModifierBits = 4 | 8 | 16;
  constexpr int kWheelUp = 64;
  constexpr int kWheelDown = 65;
  if (parameters.size() != 3 || parameters[0] < 0) return std::nullopt;
  const int button = parameters[0] & ~kModifierBits;
  if (button == kWheelUp) return Key(KeyName::WheelUp);
  if (button == kWheelDown) return Key(KeyName::WheelDown);
  return std::nullopt;
}

}  // namespace

std::vector<Key> KeyDecoder::Feed(std::string_view bytes) {
  std::vector<Key> keys;
  for (char c : bytes) Step(static_cast<std::uint8_t>(c), keys);
  return keys;
}

std::vector<Key> KeyDecoder::Timeout() {
  std::vector<Key> keys;
  if (pasting_) {
    // The paste's end never came: what is kept is no text, and the paste ends.
    state_ = State::kGround;
    pasting_ = false;
    keys.push_back(Key(KeyName::PasteEnd));
    return keys;
  }
  // Lone ESCs are Esc keys; any other fragment is dropped.
  const int escs = state_ == State::kEsc ? 1 : state_ == State::kEscEsc ? 2 : 0;
  for (int i = 0; i < escs; ++i) keys.push_back(Key(KeyName::Esc));
  state_ = State::kGround;
  return keys;
}

std::optional<double> KeyDecoder::PendingTimeout() const {
  if (pasting_) return kPasteSeconds;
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

void KeyDecoder::Step(std::uint8_t byte, std::vector<Key>& keys) {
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
      keys.push_back(Key(KeyName::Esc));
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
        if (auto key = PcKey(FunctionKey(byte - 'A' + 1), alt_ ? kAlt : 0)) keys.push_back(*key);
      }
      return;
    case State::kMouseReport:
      MouseByte(byte, keys);
      return;
    case State::kUtf8:
      Utf8Byte(byte, keys);
      return;
  }
}

void KeyDecoder::Ground(std::uint8_t byte, std::vector<Key>& keys) {
  if (byte == kEscByte) {
    state_ = State::kEsc;
  } else if (pasting_) {
    PastedByte(byte, keys);
  } else {
    TypedByte(byte, keys);
  }
}

void KeyDecoder::TypedByte(std::uint8_t byte, std::vector<Key>& keys) {
  if (byte == 0x7F) {
    keys.push_back(Key(KeyName::Backspace));  // DEL is the Backspace key
  } else if (byte < 0x80) {
    keys.push_back(Key::Character(byte));
  } else if (byte >= 0xC2 && byte <= 0xF4) {
    StartUtf8(byte, false);
  }  // other bytes cannot start a UTF-8 character: dropped
}

void KeyDecoder::AfterEsc(std::uint8_t byte, std::vector<Key>& keys) {
  state_ = State::kGround;
  if (pasting_) {
    // Pasted escape sequences are no text and no keys; only CSI is read
    // whole, as the paste's end is one.
    if (byte == '[') {
      StartSequence(State::kCsi, false);
    } else if (byte == kEscByte) {
      state_ = State::kEsc;
    } else {
      Ground(byte, keys);
    }
    return;
  }
  if (byte == '[' || byte == 'O') {
    StartSequence(byte == '[' ? State::kCsi : State::kSs3, false);
  } else if (byte == kEscByte) {
    state_ = State::kEscEsc;
  } else if (byte == '\t') {
    keys.push_back(Key(KeyName::Tab, Key::kShift));  // the Linux console's Shift+Tab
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

void KeyDecoder::SequenceByte(std::uint8_t byte, std::vector<Key>& keys) {
  if (byte < 0x20 || byte > 0x7E) {
    // A control or non-ASCII byte ends the sequence unfinished; the byte itself is a key.
    state_ = State::kGround;
    Ground(byte, keys);
    return;
  }
  if (++length_ > kMaxSequenceBytes) malformed_ = true;
  const bool first_byte = length_ == (alt_ ? 4 : 3);
  if (state_ == State::kCsi && first_byte && byte == '[' && !pasting_) {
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

void KeyDecoder::FinishSequence(std::uint8_t final_byte, std::vector<Key>& keys) {
  const bool ss3 = state_ == State::kSs3;
  state_ = State::kGround;
  if (malformed_) return;
  if (has_parameters_) parameters_.push_back(parameter_);
  if (pasting_) {
    SequenceInPaste(final_byte, keys);
    return;
  }
  if (!ss3 && final_byte == '~' && !alt_ && private_marker_ == 0 && !intermediate_ &&
      parameters_ == std::vector<int>{kPasteStartNumber}) {
    pasting_ = true;
    after_pasted_cr_ = false;
    keys.push_back(Key(KeyName::PasteStart));
    return;
  }
  if (!ss3 && final_byte == 'R' && TakeAsCursorReport(keys)) return;
  if (!ss3 && final_byte == 'M' && private_marker_ == '<' && !intermediate_) {
    if (auto wheel = SgrWheelKey(parameters_)) keys.push_back(*wheel);
    return;
  }
  // Other mouse reports (SGR releases CSI < ... m, urxvt CSI b;x;y M) end
  // here unused, as every sequence of no key; the X10 form has three values
  // to come.
  if (private_marker_ != 0 || intermediate_) return;
  if (!ss3 && final_byte == 'M' && !has_parameters_) {
    state_ = State::kMouseReport;
    mouse_values_ = 3;
    mouse_lead_ = false;
    return;
  }
  const int modifiers = alt_ ? kAlt : 0;
  auto key =
      ss3 ? Ss3Key(final_byte, parameters_, modifiers) : CsiKey(final_byte, parameters_, modifiers);
  if (key) keys.push_back(std::move(*key));
}

// Button and position of an X10 report, none of them a key. X10 sends each
// value (32 + n) as one raw byte of any value; mode 1005 sends it as a UTF-8
// character, two bytes from 128 on (column or row 96 and beyond). A byte
// that leads a two-byte character and is followed by a continuation byte is
// taken as such: raw X10 gives that pair only for columns 162 to 191 with
// rows 96 to 159, or for buttons beyond the wheel's.
void KeyDecoder::MouseByte(std::uint8_t byte, std::vector<Key>& keys) {
  if (mouse_lead_) {
    mouse_lead_ = false;
    if (byte >= 0x80 && byte <= 0xBF) {  // the second byte of a 1005 value
      if (mouse_values_ == 0) state_ = State::kGround;
      return;
    }
    if (mouse_values_ == 0) {  // the last value was a raw byte; this one is a key
      state_ = State::kGround;
      Ground(byte, keys);
      return;
    }
  }
  --mouse_values_;
  mouse_lead_ = byte >= 0xC2 && byte <= 0xDF;
  if (mouse_values_ == 0 && !mouse_lead_) state_ = State::kGround;
}

// CSI row;col R while a report is expected, or CSI ? row;col[;page] R at any
// time (taken or dropped): true when the sequence is used up as a report.
bool KeyDecoder::TakeAsCursorReport(std::vector<Key>& keys) {
  if (intermediate_) return false;
  const bool extended = private_marker_ == '?';
  if (private_marker_ != 0 && !extended) return false;
  const bool shape = parameters_.size() == 2 || (extended && parameters_.size() == 3);
  if (alt_) {
    // Esc pressed just before the report that was asked for came (as the
    // terminal changed hands after a command): the key, then the report.
    if (!shape || !cursor_report_expected_) return false;
    keys.push_back(Key(KeyName::Esc));
  } else if (!shape || !cursor_report_expected_) {
    return extended;
  }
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

void KeyDecoder::Utf8Byte(std::uint8_t byte, std::vector<Key>& keys) {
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
  // A character typed on a non-US layout or pasted: its glyph, on no US key;
  // one without a cell comes as such, for the reader to refuse aloud.
  keys.push_back(Key::Typed(code_point_, Key::Block::Unmapped));
}

void KeyDecoder::PastedByte(std::uint8_t byte, std::vector<Key>& keys) {
  const bool after_cr = after_pasted_cr_;
  after_pasted_cr_ = byte == '\r';
  if (byte == '\r' || (byte == '\n' && !after_cr)) {
    keys.push_back(Key(KeyName::Enter));
  } else if (byte == '\t' || byte >= 0x80) {
    TypedByte(byte, keys);  // Tab, and UTF-8 as typed
  } else if (byte >= 0x20 && byte < 0x7F) {
    keys.push_back(Key::Character(byte));
  }  // other control codes are no text: a paste never types Ctrl+C
}

void KeyDecoder::SequenceInPaste(std::uint8_t final_byte, std::vector<Key>& keys) {
  if (final_byte != '~' || private_marker_ != 0 || intermediate_ ||
      parameters_ != std::vector<int>{kPasteEndNumber}) {
    return;
  }
  pasting_ = false;
  keys.push_back(Key(KeyName::PasteEnd));
}
