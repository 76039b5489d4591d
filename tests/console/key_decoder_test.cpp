#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// An extended key text: code 0, then the code.
std::string E(int code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

Texts TextsOf(const std::vector<Key>& keys) {
  Texts texts;
  for (const auto& key : keys) texts.push_back(key.Text());
  return texts;
}

// What a PC program and its traps see of a key.
struct PcKey {
  std::string text;
  std::uint8_t flags = 0;
  std::uint8_t scan = 0;
  bool operator==(const PcKey&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const PcKey& key) {
    return out << testing::PrintToString(key.text) << " flags " << int{key.flags} << " scan "
               << int{key.scan};
  }
};

std::vector<PcKey> PcKeysOf(const std::vector<Key>& keys) {
  std::vector<PcKey> out;
  for (const Key& key : keys) out.push_back({key.Text(), key.Flags(), key.Scan()});
  return out;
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
    EXPECT_EQ(Decode({bytes.substr(0, at), bytes.substr(at)}), expected) << "split at " << at;
  }
  std::vector<std::string> single_bytes;
  for (char c : bytes) single_bytes.emplace_back(1, c);
  EXPECT_EQ(Decode(single_bytes), expected) << "byte by byte";
}

struct TextCase {
  std::string bytes;
  Texts expected;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::vector<TextCase> kTextCases = {
    // Characters and control codes.
    {"a,Z ", {"a", ",", "Z", " "}},
    {"\r\n\t", {"\r", "\n", "\t"}},
    {"\x7f\b", {"\b", "\b"}},
    {"\x01\x03\x1a\x1c\x1d\x1e\x1f", {"\x01", "\x03", "\x1a", "\x1c", "\x1d", "\x1e", "\x1f"}},
    {std::string(1, '\0'), {E(3)}},
    // UTF-8 to code page 437; no code, or invalid bytes: dropped.
    {"\xc3\xa4\xc3\x9f\xc2\xa7\xc3\x84", {"\x84", "\xe1", "\x15", "\x8e"}},
    {"a\xe2\x82\xac"
     "b",
     {"a", "b"}},
    {"\x80\xff"
     "a\xc3"
     "b\xc0\xaf",
     {"a", "b"}},
    {"\xed\xa0\x80\xf4\x90\x80\x80"
     "c",
     {"c"}},
    // Lone Esc, Esc pairs and Alt.
    {"\x1b", {"\x1b"}},
    {"\x1b\x1b", {"\x1b", "\x1b"}},
    {"\x1b\x1b\x1b", {"\x1b", "\x1b", "\x1b"}},
    {"\x1b"
     "a\x1bz\x1bS\x1bQ",
     {E(30), E(44), E(31), E(16)}},
    {"\x1b"
     "1\x1b"
     "0\x1b"
     "9",
     {E(120), E(129), E(128)}},
    {"\x1b,\x1b-\x1b\r\x1b\x7f"
     "x",
     {"x"}},
    {"\x1b\xc3\xa4"
     "x",
     {"x"}},
    {"\x1b\x1b"
     "a",
     {"\x1b", E(30)}},
    {"\x1b\t", {E(15)}},  // Linux console Shift+Tab
    // xterm, VTE, konsole, tmux: plain keys in both cursor modes.
    {"\x1b[A\x1b[B\x1b[C\x1b[D", {E(72), E(80), E(77), E(75)}},
    {"\x1bOA\x1bOB\x1bOC\x1bOD", {E(72), E(80), E(77), E(75)}},
    {"\x1b[H\x1b[F\x1bOH\x1bOF", {E(71), E(79), E(71), E(79)}},
    {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {E(82), E(83), E(73), E(81)}},
    {"\x1bOP\x1bOQ\x1bOR\x1bOS", {E(59), E(60), E(61), E(62)}},
    {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {E(63), E(64), E(65), E(66), E(67), E(68)}},
    {"\x1b[23~\x1b[24~\x1b[Z", {E(133), E(134), E(15)}},
    // Modifiers: Ctrl block keys, Shift gives the plain code, combinations without a code vanish.
    {"\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
     {E(115), E(116), E(119), E(117), E(132), E(118)}},
    {"\x1b[1;2A\x1b[1;2H\x1b[3;2~\x1b[1;6D", {E(72), E(71), E(83), E(115)}},
    {"\x1b[1;5A\x1b[1;5B\x1b[2;5~\x1b[3;5~\x1b[1;3D\x1b[1;3H\x1b[5;3~\x1b[1;5Z", {}},
    {"\x1b[1;2P\x1b[1;5P\x1b[1;3P\x1b[1;2R", {E(84), E(94), E(104), E(86)}},
    {"\x1b[15;2~\x1b[21;5~\x1b[23;3~\x1b[24;2~\x1b[24;5~", {E(88), E(103), E(139), E(136), E(138)}},
    {"\x1b[1;7P\x1b[1;6P\x1b[1;4Q\x1b[1;9P", {E(104), E(94), E(105), E(104)}},  // Alt, then Ctrl
    // tmux / screen / Linux console.
    {"\x1b[1~\x1b[4~", {E(71), E(79)}},
    {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {E(59), E(60), E(61), E(62), E(63)}},
    {"\x1b[25~\x1b[26~\x1b[28~\x1b[34~", {E(86), E(87), E(88), E(93)}},
    // rxvt.
    {"\x1b[7~\x1b[8~\x1b[11~\x1b[14~", {E(71), E(79), E(59), E(62)}},
    {"\x1b[7^\x1b[8^\x1b[5^\x1b[6^\x1b[2^", {E(119), E(117), E(132), E(118)}},
    {"\x1b[11^\x1b[24^\x1b[23$\x1b[24$\x1b[11@\x1b[2$",
     {E(94), E(138), E(135), E(136), E(94), E(82)}},
    {"\x1b[a\x1b[d\x1bOd\x1bOc\x1bOa\x1bOb", {E(72), E(75), E(115), E(116)}},
    // ESC before a whole sequence: Alt with that key.
    {"\x1b\x1b[A\x1b\x1b[D\x1b\x1bOP\x1b\x1b[[B\x1b\x1b[15~", {E(104), E(105), E(108)}},
    // konsole and old VTE modified F1..F4.
    {"\x1bO2P\x1bO5P\x1bO3Q\x1bO1;2P", {E(84), E(94), E(105), E(84)}},
    // Application keypad.
    {"\x1bOM\x1bOp\x1bOy\x1bOl\x1bOk", {"\r", "0", "9", ",", "+"}},
    // Bracketed paste: the markers vanish, the content stays.
    {"\x1b[200~a,b\x1b[201~", {"a", ",", "b"}},
    // Unknown, malformed or interrupted sequences vanish without eating the next key.
    {"\x1b[?1;2c\x1b[99~\x1b[5A\x1b[I\x1b[>0;1;2c"
     "x",
     {"x"}},
    {"\x1b[1:5A\x1b[1 q\x1b[[Z\x1b[=1R\x1bO1;2;3P"
     "x",
     {"x"}},
    {"\x1b[1;5\x1b[A", {E(72)}},
    {"\x1b[12\rx\x1bO\x7f", {"\r", "x", "\b"}},
    {"\x1b[\x1b", {"\x1b"}},
    {"\x1b[1;\xc3\xa4", {"\x84"}},
    // Cursor reports nobody asked for.
    {"\x1b[12;40R\x1b[?12;40R\x1b[?1;2R"
     "x",
     {"x"}},
    // A sequence of 32 bytes is read; one byte more and it is dropped, however it ends.
    {"\x1b[" + std::string(26, '0') + "1;5D", {E(115)}},
    {"\x1b[" + std::string(27, '0') +
         "1;5D"
         "x",
     {"x"}},
    {"\x1b[" + Repeat("1;", 40) + "A\x1b[" + std::string(200, '9') + "~y", {"y"}},
    // Fragments at the end are dropped.
    {"a\x1b[", {"a"}},
    {"\x1bO", {}},
    {"\x1b[1;5", {}},
    {"\x1b[[", {}},
    {"\xe2\x82", {}},
    {"\x1b\xc3", {}},
};

TEST(KeyDecoderTest, DecodesEveryTerminalFamilyAtAnySplit) {
  for (const auto& c : kTextCases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const auto keys = Decode({c.bytes});
    EXPECT_EQ(TextsOf(keys), c.expected);
    ExpectEverySplit(c.bytes, keys);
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

TEST(KeyDecoderTest, CharacterKeysGiveUsKeyboardScanCodes) {
  const std::vector<std::pair<std::uint8_t, PcKey>> cases = {
      {',', {",", 0, 0x33}},   {'a', {"a", 0, 0x1E}},   {'1', {"1", 0, 0x02}},
      {' ', {" ", 0, 0x39}},   {'\\', {"\\", 0, 0x2B}}, {'?', {"?", 3, 0x35}},
      {'~', {"~", 3, 0x29}},   {13, {"\r", 0, 0x1C}},   {27, {"\x1b", 0, 0x01}},
      {9, {"\t", 0, 0x0F}},    {8, {"\b", 0, 0x0E}},    {1, {"\x01", 4, 0x1E}},
      {26, {"\x1a", 4, 0x2C}}, {29, {"\x1d", 4, 0x1B}}, {132, {"\x84", 0, 0}},
      {0, {E(3), 4, 0x03}},
  };
  for (const auto& [code, expected] : cases)
    EXPECT_EQ(PcKeysOf({Key::Character(code)}), std::vector<PcKey>{expected}) << int{code};
}

TEST(KeyDecoderTest, LoneEscWaitsShortlyThenBecomesEsc) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.PendingTimeout());
  EXPECT_TRUE(decoder.Feed("\x1b").empty());
  EXPECT_EQ(decoder.PendingTimeout(), KeyDecoder::kLoneEscSeconds);
  EXPECT_EQ(TextsOf(decoder.Timeout()), Texts{"\x1b"});
  EXPECT_FALSE(decoder.PendingTimeout());
  EXPECT_EQ(TextsOf(decoder.Feed("[A")), (Texts{"[", "A"}));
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
    EXPECT_EQ(TextsOf(decoder.Feed("A\xac")), Texts{"A"});
  }
}

TEST(KeyDecoderTest, CursorReportOnlyWhenExpected) {
  KeyDecoder decoder;
  EXPECT_EQ(TextsOf(decoder.Feed("\x1b[1;2R")), Texts{E(86)});
  EXPECT_FALSE(decoder.TakeCursorReport());

  decoder.ExpectCursorReport();
  EXPECT_TRUE(decoder.Feed("\x1b[1;2R").empty());
  EXPECT_EQ(decoder.TakeCursorReport(), std::pair(1, 2));
  EXPECT_FALSE(decoder.TakeCursorReport());
  // One request, one report: the next one is Shift+F3 again.
  EXPECT_EQ(TextsOf(decoder.Feed("\x1b[1;2R")), Texts{E(86)});

  decoder.ExpectCursorReport();
  EXPECT_TRUE(decoder.Feed("\x1b[?25;80;1R").empty());
  EXPECT_EQ(decoder.TakeCursorReport(), std::pair(25, 80));

  // A report that never came is given up; Shift+F3 stays a key.
  decoder.ExpectCursorReport();
  decoder.StopExpectingCursorReport();
  EXPECT_EQ(TextsOf(decoder.Feed("\x1b[1;2R")), Texts{E(86)});
}

TEST(KeyDecoderTest, CursorReportSplitAnywhereAmongKeys) {
  const std::string bytes = "a\x1b[24;80Rb";
  for (std::size_t at = 0; at <= bytes.size(); ++at) {
    KeyDecoder decoder;
    decoder.ExpectCursorReport();
    EXPECT_EQ(TextsOf(Decode(decoder, {bytes.substr(0, at), bytes.substr(at)})), (Texts{"a", "b"}))
        << at;
    EXPECT_EQ(decoder.TakeCursorReport(), std::pair(24, 80)) << at;
  }
}

}  // namespace
