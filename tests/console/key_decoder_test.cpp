#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pc_key.h"

namespace {

using Keys = std::vector<Key>;

constexpr std::uint8_t kShift = Key::kShift;
constexpr std::uint8_t kAlt = Key::kAlt;
constexpr std::uint8_t kCtrl = Key::kCtrl;
const Key kEsc = KeyName::Esc;

Key C(char c) {
  return Key::Character(static_cast<std::uint8_t>(c));
}
Key Ctrl(char c) {
  return C(c).Plus(kCtrl);
}
Key Alt(char c) {
  return C(c).Plus(kAlt);
}
Key Pad(char c) {
  return Key::Character(static_cast<std::uint8_t>(c), Key::Block::Keypad);
}
// A character typed on a layout the decoder does not know (UTF-8 input):
// its glyph, also for the codes of control keys.
Key Typed(std::uint8_t code) {
  return Key::Glyph(code, Key::Block::Unmapped);
}

// Keys compared whole: with modifiers and the block they lie on, which
// Key's == leaves aside.
std::vector<std::string> Exactly(const Keys& keys) {
  std::vector<std::string> described;
  for (const Key& key : keys) described.push_back(key.Describe());
  return described;
}

// An extended key text: code 0, then the code.
std::string E(int code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

// Feeds the parts one after another, then lets the pending timeout expire
// as the input loop does when nothing more arrives.
std::vector<Key> Decode(KeyDecoder& decoder, const std::vector<std::string>& parts) {
  std::vector<Key> keys;
  for (const auto& part : parts) {
    for (auto& key : decoder.Feed(part)) keys.push_back(key);
  }
  if (decoder.PendingTimeout()) {
    for (auto& key : decoder.Timeout()) keys.push_back(key);
  }
  EXPECT_FALSE(decoder.PendingTimeout());
  return keys;
}

std::vector<Key> Decode(const std::vector<std::string>& parts) {
  KeyDecoder decoder;
  return Decode(decoder, parts);
}

// Runs `bytes` whole, split in two at every position, and byte by byte.
void ExpectEverySplit(const std::string& bytes, const std::vector<Key>& expected) {
  for (std::size_t at = 0; at <= bytes.size(); ++at) {
    EXPECT_EQ(Exactly(Decode({bytes.substr(0, at), bytes.substr(at)})), Exactly(expected))
        << "split at " << at;
  }
  std::vector<std::string> single_bytes;
  for (char c : bytes) single_bytes.emplace_back(1, c);
  EXPECT_EQ(Exactly(Decode(single_bytes)), Exactly(expected)) << "byte by byte";
}

struct Case {
  std::string bytes;
  Keys expected;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::vector<Case> kCases = {
    // Characters and control codes.
    {"a,Z ", {C('a'), C(','), C('Z'), C(' ')}},
    {"\r\n\t", {Key(KeyName::Enter), Ctrl('j'), Key(KeyName::Tab)}},
    {"\x7f\b", {Key(KeyName::Backspace), Key(KeyName::Backspace)}},
    {"\x01\x03\x1a\x1c\x1d\x1e\x1f",
     {Ctrl('a'), Ctrl('c'), Ctrl('z'), Ctrl('\\'), Ctrl(']'), Ctrl('6'), Ctrl('-')}},
    {std::string(1, '\0'), {Ctrl('2')}},
    // UTF-8 to code page 437, keys of no US position; invalid bytes dropped.
    {"\xc3\xa4\xc3\x9f\xc2\xa7\xc3\x84", {Typed(0x84), Typed(0xE1), Typed(0x15), Typed(0x8E)}},
    // Glyphs whose codes are those of control keys stay glyphs: a pasted ♥
    // is no Ctrl+C, ♪ no Enter, ⌂ no Ctrl+Backspace; the real Ctrl+C byte
    // beside them still is.
    {"\xe2\x99\xa5\x03\xe2\x99\xaa\xe2\x8c\x82\xe2\x86\x90",
     {Typed(3), Ctrl('c'), Typed(13), Typed(127), Typed(27)}},
    // A character without a cell comes as such, with its code point.
    {"a\xe2\x82\xac\xc2\xb3\xf0\x9f\x99\x82"
     "b",
     {C('a'), Key::Typed(U'€'), Key::Typed(U'³'), Key::Typed(U'\U0001F642'), C('b')}},
    {"\x80\xff"
     "a\xc3"
     "b\xc0\xaf",
     {C('a'), C('b')}},
    {"\xed\xa0\x80\xf4\x90\x80\x80"
     "c",
     {C('c')}},
    // Lone Esc, Esc pairs and Alt.
    {"\x1b", {kEsc}},
    {"\x1b\x1b", {kEsc, kEsc}},
    {"\x1b\x1b\x1b", {kEsc, kEsc, kEsc}},
    {"\x1b"
     "a\x1bz\x1bS\x1bQ",
     {Alt('a'), Alt('z'), Alt('S'), Alt('Q')}},
    {"\x1b"
     "1\x1b"
     "0\x1b"
     "9",
     {Alt('1'), Alt('0'), Alt('9')}},
    {"\x1b,\x1b-\x1b\r\x1b\x7f"
     "x",
     {C('x')}},
    {"\x1b\xc3\xa4"
     "x",
     {C('x')}},
    {"\x1b\x1b"
     "a",
     {kEsc, Alt('a')}},
    {"\x1b\t", {Key(KeyName::Tab, kShift)}},  // Linux console Shift+Tab
    // xterm, VTE, konsole, tmux: plain keys in both cursor modes.
    {"\x1b[A\x1b[B\x1b[C\x1b[D", {KeyName::Up, KeyName::Down, KeyName::Right, KeyName::Left}},
    {"\x1bOA\x1bOB\x1bOC\x1bOD", {KeyName::Up, KeyName::Down, KeyName::Right, KeyName::Left}},
    {"\x1b[H\x1b[F\x1bOH\x1bOF", {KeyName::Home, KeyName::End, KeyName::Home, KeyName::End}},
    {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {KeyName::Insert, KeyName::Delete, KeyName::PageUp, KeyName::PageDown}},
    {"\x1bOP\x1bOQ\x1bOR\x1bOS", {KeyName::F1, KeyName::F2, KeyName::F3, KeyName::F4}},
    {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {KeyName::F5, KeyName::F6, KeyName::F7, KeyName::F8, KeyName::F9, KeyName::F10}},
    {"\x1b[23~\x1b[24~\x1b[Z", {KeyName::F11, KeyName::F12, Key(KeyName::Tab, kShift)}},
    // Modifiers: Ctrl block keys, Shift kept, combinations without a code vanish.
    {"\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
     {Key(KeyName::Left, kCtrl), Key(KeyName::Right, kCtrl), Key(KeyName::Home, kCtrl),
      Key(KeyName::End, kCtrl), Key(KeyName::PageUp, kCtrl), Key(KeyName::PageDown, kCtrl)}},
    {"\x1b[1;2A\x1b[1;2H\x1b[3;2~\x1b[1;6D",
     {Key(KeyName::Up, kShift), Key(KeyName::Home, kShift), Key(KeyName::Delete, kShift),
      Key(KeyName::Left, kCtrl | kShift)}},
    {"\x1b[1;5A\x1b[1;5B\x1b[2;5~\x1b[3;5~\x1b[1;3D\x1b[1;3H\x1b[5;3~\x1b[1;5Z", {}},
    {"\x1b[1;2P\x1b[1;5P\x1b[1;3P\x1b[1;2R",
     {Key(KeyName::F1, kShift), Key(KeyName::F1, kCtrl), Key(KeyName::F1, kAlt),
      Key(KeyName::F3, kShift)}},
    {"\x1b[15;2~\x1b[21;5~\x1b[23;3~\x1b[24;2~\x1b[24;5~",
     {Key(KeyName::F5, kShift), Key(KeyName::F10, kCtrl), Key(KeyName::F11, kAlt),
      Key(KeyName::F12, kShift), Key(KeyName::F12, kCtrl)}},
    {"\x1b[1;7P\x1b[1;6P\x1b[1;4Q\x1b[1;9P",  // Meta counts as Alt
     {Key(KeyName::F1, kCtrl | kAlt), Key(KeyName::F1, kCtrl | kShift),
      Key(KeyName::F2, kAlt | kShift), Key(KeyName::F1, kAlt)}},
    // tmux / screen / Linux console.
    {"\x1b[1~\x1b[4~", {KeyName::Home, KeyName::End}},
    {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {KeyName::F1, KeyName::F2, KeyName::F3, KeyName::F4, KeyName::F5}},
    {"\x1b[25~\x1b[26~\x1b[28~\x1b[34~",
     {Key(KeyName::F3, kShift), Key(KeyName::F4, kShift), Key(KeyName::F5, kShift),
      Key(KeyName::F10, kShift)}},
    // rxvt.
    {"\x1b[7~\x1b[8~\x1b[11~\x1b[14~", {KeyName::Home, KeyName::End, KeyName::F1, KeyName::F4}},
    {"\x1b[7^\x1b[8^\x1b[5^\x1b[6^\x1b[2^",
     {Key(KeyName::Home, kCtrl), Key(KeyName::End, kCtrl), Key(KeyName::PageUp, kCtrl),
      Key(KeyName::PageDown, kCtrl)}},
    {"\x1b[11^\x1b[24^\x1b[23$\x1b[24$\x1b[11@\x1b[2$",
     {Key(KeyName::F1, kCtrl), Key(KeyName::F12, kCtrl), Key(KeyName::F11, kShift),
      Key(KeyName::F12, kShift), Key(KeyName::F1, kCtrl | kShift), Key(KeyName::Insert, kShift)}},
    {"\x1b[a\x1b[d\x1bOd\x1bOc\x1bOa\x1bOb",
     {Key(KeyName::Up, kShift), Key(KeyName::Left, kShift), Key(KeyName::Left, kCtrl),
      Key(KeyName::Right, kCtrl)}},
    // ESC before a whole sequence: Alt with that key.
    {"\x1b\x1b[A\x1b\x1b[D\x1b\x1bOP\x1b\x1b[[B\x1b\x1b[15~",
     {Key(KeyName::F1, kAlt), Key(KeyName::F2, kAlt), Key(KeyName::F5, kAlt)}},
    // konsole and old VTE modified F1..F4.
    {"\x1bO2P\x1bO5P\x1bO3Q\x1bO1;2P",
     {Key(KeyName::F1, kShift), Key(KeyName::F1, kCtrl), Key(KeyName::F2, kAlt),
      Key(KeyName::F1, kShift)}},
    // Application keypad.
    {"\x1bOM\x1bOp\x1bOy\x1bOl\x1bOk", {Pad('\r'), Pad('0'), Pad('9'), Pad(','), Pad('+')}},
    // Unknown, malformed or interrupted sequences vanish without eating the next key.
    {"\x1b[?1;2c\x1b[99~\x1b[5A\x1b[I\x1b[>0;1;2c"
     "x",
     {C('x')}},
    {"\x1b[1:5A\x1b[1 q\x1b[[Z\x1b[=1R\x1bO1;2;3P"
     "x",
     {C('x')}},
    {"\x1b[1;5\x1b[A", {KeyName::Up}},
    {"\x1b[12\rx\x1bO\x7f", {KeyName::Enter, C('x'), KeyName::Backspace}},
    {"\x1b[\x1b", {kEsc}},
    {"\x1b[1;\xc3\xa4", {Typed(0x84)}},
    // Cursor reports nobody asked for.
    {"\x1b[12;40R\x1b[?12;40R\x1b[?1;2R"
     "x",
     {C('x')}},
    // A sequence of 32 bytes is read; one byte more and it is dropped, however it ends.
    {"\x1b[" + std::string(26, '0') + "1;5D", {Key(KeyName::Left, kCtrl)}},
    {"\x1b[" + std::string(27, '0') +
         "1;5D"
         "x",
     {C('x')}},
    {"\x1b[" + Repeat("1;", 40) + "A\x1b[" + std::string(200, '9') + "~y", {C('y')}},
    // Mouse reports, however the terminal was left reporting, give no key:
    // X10 (three raw bytes, any value), SGR (press and release), urxvt 1015.
    {"\x1b[M !!1", {C('1')}},
    {"\x1b[M1!"
     "2\x1b[M\xff\x80\x1b"
     "x",
     {C('x')}},
    {"\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<35;200;100M"
     "1",
     {C('1')}},
    {"\x1b[32;10;5M\x1b[35;1;1M"
     "2",
     {C('2')}},
    // SGR wheel notches are keys, with modifiers held or not; a click, a
    // release, a drag and the sideways wheel around them are none.
    {"\x1b[<64;10;5M\x1b[<0;10;5M\x1b[<65;1;1M\x1b[<0;10;5m\x1b[<80;3;3M",
     {KeyName::WheelUp, KeyName::WheelDown, KeyName::WheelUp}},
    {"\x1b[<32;4;4M\x1b[<66;4;4M\x1b[<67;4;4M\x1b[<64;4;4m\x1b[<65;4M\x1b[<69;240;80M"
     "w",
     {KeyName::WheelDown, C('w')}},
    {"\x1b\x1b[M !!3", {C('3')}},
    {"\x1b[M !", {}},
    // Mode 1005: a value of 96 or more is a UTF-8 character of two bytes
    // (column 100 is U+0084, row 196 is U+00E4, which reads as "ä"). A raw X10
    // byte that could lead such a character but is not followed by one
    // leaves the next byte a key.
    {"\x1b[M \xc2\x84\xc3\xa4"
     "4\x1b[M\xc2\xa0!\xc2\x84"
     "5",
     {C('4'), C('5')}},
    {"\x1b[M !\xc3"
     "6\x1b[M!\xc3!"
     "7",
     {C('6'), C('7')}},
    {"\x1b[M \xc2\x84\xc3", {}},
    // Fragments at the end are dropped.
    {"a\x1b[", {C('a')}},
    {"\x1bO", {}},
    {"\x1b[1;5", {}},
    {"\x1b[[", {}},
    {"\xe2\x82", {}},
    {"\x1b\xc3", {}},
};

TEST(KeyDecoderTest, DecodesEveryTerminalFamilyAtAnySplit) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    ExpectEverySplit(c.bytes, c.expected);
  }
}

// A paste comes as text between its markers: line breaks are Enter, other
// control codes and escape sequences are no text, and nothing in it is a
// key of its own. The wheel, in the alternate screen's scroll mode, comes
// as cursor keys, a few to a notch.
TEST(KeyDecoderTest, DecodesPastesAndTheWheelAtAnySplit) {
  const Key start = KeyName::PasteStart;
  const Key end = KeyName::PasteEnd;
  const Key enter = KeyName::Enter;
  const Key up = KeyName::Up;
  const Key down = KeyName::Down;
  const std::vector<Case> cases = {
      {"\x1b[200~6\x1b[201~", {start, C('6'), end}},
      {"\x1b[200~12\r18\r\x1b[201~", {start, C('1'), C('2'), enter, C('1'), C('8'), enter, end}},
      {"\x1b[200~a\r\nb\nc\n\n\x1b[201~",
       {start, C('a'), enter, C('b'), enter, C('c'), enter, enter, end}},
      {"\x1b[200~\x03\x15\x7f\b\t,\x1b[201~", {start, Key(KeyName::Tab), C(','), end}},
      {"\x1b[200~\x1b[A\x1bOP\x1b[1;2R\x1b[M x\x1b[200~\x1b[[A\x1b\x1b[201~",
       {start, C('O'), C('P'), C(' '), C('x'), C('A'), end}},
      {"\x1b[200~\xc3\xa4\xe2\x82\xac\xc2\xb0\xc2\xa7\x1b[201~",
       {start, Typed(0x84), Key::Typed(U'€'), Typed(0xF8), Typed(0x15), end}},
      {"\x1b[200~x\x1b[201~\x1b[A\x03", {start, C('x'), end, up, Ctrl('c')}},
      {"\x1b[201~a", {C('a')}},
      {"\x1b[200~ab\x1b[20", {start, C('a'), C('b'), end}},
      {"\x1b[A\x1b[A\x1b[A", {up, up, up}},
      {"\x1bOB\x1bOBq", {down, down, C('q')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    ExpectEverySplit(c.bytes, c.expected);
  }
}

struct PressCase {
  std::string bytes;
  PcKey expected;
};

TEST(KeyDecoderTest, SetsFlagsAndScanCodes) {
  const std::vector<PressCase> cases = {
      {",", {",", 0, 0x33}},  // the comma trap's key
      {"<", {"<", 3, 0x33}},
      {"A", {"A", 3, 0x1E}},
      {"\r", {"\r", 0, 0x1C}},
      {"\x7f", {"\b", 0, 0x0E}},
      {"\x03", {"\x03", 4, 0x2E}},
      {"\x1b", {"\x1b", 0, 0x01}},
      {"\xc3\xa4", {"\x84", 0, 0}},
      {"\x1b[A", {E(72), 128, 0x48}},
      {"\x1b[1;2A", {E(72), 131, 0x48}},
      {"\x1b[1;5D", {E(115), 132, 0x4B}},
      {"\x1b[7^", {E(119), 132, 0x47}},
      {"\x1b[3~", {E(83), 128, 0x53}},
      {"\x1b[1;2P", {E(84), 3, 0x3B}},
      {"\x1b[1;6P", {E(94), 7, 0x3B}},
      {"\x1b[24;5~", {E(138), 4, 0x58}},
      {"\x1b\x1bOP", {E(104), 8, 0x3B}},
      {"\x1b[Z", {E(15), 3, 0x0F}},
      {"\x1b"
       "a",
       {E(30), 8, 0x1E}},
      {"\x1b"
       "A",
       {E(30), 11, 0x1E}},
      {"\x1b"
       "1",
       {E(120), 8, 0x02}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(PcKeysOf(Decode({c.bytes})), std::vector<PcKey>{c.expected});
  }
}

TEST(KeyDecoderTest, LoneEscWaitsShortlyThenBecomesEsc) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.PendingTimeout());
  EXPECT_TRUE(decoder.Feed("\x1b").empty());
  EXPECT_EQ(decoder.PendingTimeout(), KeyDecoder::kLoneEscSeconds);
  EXPECT_EQ(decoder.Timeout(), Keys{kEsc});
  EXPECT_FALSE(decoder.PendingTimeout());
  EXPECT_EQ(decoder.Feed("[A"), (Keys{C('['), C('A')}));
}

TEST(KeyDecoderTest, FragmentWaitsLongerAndIsDroppedOnTimeout) {
  for (const std::string fragment : {"\x1b[", "\x1bO", "\x1b[1;5", "\x1b\x1b[", "\xe2\x82"}) {
    SCOPED_TRACE(testing::PrintToString(fragment));
    KeyDecoder decoder;
    EXPECT_TRUE(decoder.Feed(fragment).empty());
    EXPECT_EQ(decoder.PendingTimeout(), KeyDecoder::kFragmentSeconds);
    EXPECT_TRUE(decoder.Timeout().empty());
    EXPECT_FALSE(decoder.PendingTimeout());
    // What follows is read afresh, not as the rest of the fragment.
    EXPECT_EQ(decoder.Feed("A\xac"), Keys{C('A')});
  }
}

TEST(KeyDecoderTest, CursorReportOnlyWhenExpected) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.Feed("\x1b[1;2R"), Keys{Key(KeyName::F3, kShift)});
  EXPECT_FALSE(decoder.TakeCursorReport());

  decoder.ExpectCursorReport();
  EXPECT_TRUE(decoder.Feed("\x1b[1;2R").empty());
  EXPECT_EQ(decoder.TakeCursorReport(), std::pair(1, 2));
  EXPECT_FALSE(decoder.TakeCursorReport());
  // One request, one report: the next one is Shift+F3 again.
  EXPECT_EQ(decoder.Feed("\x1b[1;2R"), Keys{Key(KeyName::F3, kShift)});

  decoder.ExpectCursorReport();
  EXPECT_TRUE(decoder.Feed("\x1b[?25;80;1R").empty());
  EXPECT_EQ(decoder.TakeCursorReport(), std::pair(25, 80));

  // A report that never came is given up; Shift+F3 stays a key.
  decoder.ExpectCursorReport();
  decoder.StopExpectingCursorReport();
  EXPECT_EQ(decoder.Feed("\x1b[1;2R"), Keys{Key(KeyName::F3, kShift)});
}

TEST(KeyDecoderTest, CursorReportSplitAnywhereAmongKeys) {
  // An Esc typed right before the report stays the Esc key.
  const struct {
    std::string bytes;
    Keys keys;
  } cases[] = {
      {"a\x1b[24;80Rb", {C('a'), C('b')}},
      {"\x1b\x1b[24;80R", {kEsc}},
  };
  for (const auto& c : cases) {
    for (std::size_t at = 0; at <= c.bytes.size(); ++at) {
      KeyDecoder decoder;
      decoder.ExpectCursorReport();
      EXPECT_EQ(Decode(decoder, {c.bytes.substr(0, at), c.bytes.substr(at)}), c.keys)
          << testing::PrintToString(c.bytes) << " split at " << at;
      EXPECT_EQ(decoder.TakeCursorReport(), std::pair(24, 80)) << at;
    }
  }
}

}  // namespace
