/*
 * Turns a list of keys into a string of hex digits and back, with a fixed width for each key, so
 * no separators are needed. The writer and the reader must agree on the order of the eight bytes.
 * The reader checks each field before it builds a key and gives up the whole value at the first
 * bad one, so a partial list is never returned.
 */
#include "console/terminal/typed_ahead_keys.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// Two digits for each of eight bytes: five single-byte fields and three for the code point.
constexpr std::size_t kDigitsPerKey = 16;
// A code point takes three bytes (up to U+10FFFF).
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr std::string_view kHexDigits = "0123456789abcdef";

void AppendByte(std::string& text, std::uint8_t byte) {
  text += kHexDigits[byte >> 4];
  text += kHexDigits[byte & 0xF];
}

// Needs two characters from `at` on, which the length check in TypedAheadKeys() ensures.
// Upper-case digits are refused.
std::optional<std::uint8_t> ByteAt(std::string_view text, std::size_t at) {
  const std::size_t high = kHexDigits.find(text[at]);
  const std::size_t low = kHexDigits.find(text[at + 1]);
  if (high == std::string_view::npos || low == std::string_view::npos) return std::nullopt;
  return static_cast<std::uint8_t>(high << 4 | low);
}

}  // namespace

std::string TypedAheadText(const std::vector<Key>& keys) {
  std::string text;
  // The cut keeps the first keys, and the reader refuses any longer value.
  const std::size_t count = std::min(keys.size(), kMostTypedAheadKeys);
  for (std::size_t i = 0; i < count; ++i) {
    const Key& key = keys[i];
    AppendByte(text, key.modifiers);
    AppendByte(text, key.locks);
    AppendByte(text, static_cast<std::uint8_t>(key.name));
    AppendByte(text, key.character);
    AppendByte(text, static_cast<std::uint8_t>(key.block));
    // Highest byte first: U+20AC is written as 0020ac.
    for (int shift : {16, 8, 0}) {
      AppendByte(text, static_cast<std::uint8_t>((key.code_point >> shift) & 0xFF));
    }
  }
  return text;
}

std::vector<Key> TypedAheadKeys(std::string_view text) {
  // An empty value passes and yields no keys.
  if (text.size() % kDigitsPerKey != 0 || text.size() / kDigitsPerKey > kMostTypedAheadKeys) {
    return {};
  }
  std::vector<Key> keys;
  for (std::size_t at = 0; at < text.size(); at += kDigitsPerKey) {
    std::uint8_t bytes[kDigitsPerKey / 2];
    for (std::size_t i = 0; i < kDigitsPerKey / 2; ++i) {
      const std::optional<std::uint8_t> byte = ByteAt(text, at + 2 * i);
      if (!byte) return {};
      bytes[i] = *byte;
    }
    constexpr std::uint8_t kAllModifiers = Key::kShift | Key::kAlt | Key::kCtrl;
    constexpr std::uint8_t kAllLocks = Key::kNumLock | Key::kCapsLock;
    const char32_t code_point =
        static_cast<char32_t>(bytes[5]) << 16 | static_cast<char32_t>(bytes[6]) << 8 | bytes[7];
    // Resize is no key press; it is never handed over.
    if ((bytes[0] & ~kAllModifiers) != 0 || (bytes[1] & ~kAllLocks) != 0 ||
        bytes[2] >= static_cast<std::uint8_t>(KeyName::Resize) ||
        bytes[4] > static_cast<std::uint8_t>(Key::Block::Unmapped) || code_point > kLastCodePoint) {
      return {};
    }
    Key key;
    key.modifiers = bytes[0];
    key.locks = bytes[1];
    key.name = static_cast<KeyName>(bytes[2]);
    key.character = bytes[3];
    key.block = static_cast<Key::Block>(bytes[4]);
    key.code_point = code_point;
    keys.push_back(key);
  }
  return keys;
}
