// Keys of the browser: a KeyboardEvent (its physical `code`, the `key` it
// types, the modifiers and lock states held) becomes the key a PC keyboard
// gives for that press; pasted or device-keyboard text becomes character keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key.h"

// What a KeyboardEvent reports besides code and key.
struct BrowserModifiers {
  static constexpr std::uint8_t kShift = 1;
  static constexpr std::uint8_t kCtrl = 2;
  static constexpr std::uint8_t kAlt = 4;
  static constexpr std::uint8_t kAltGraph = 8;
  static constexpr std::uint8_t kNumLock = 16;
  static constexpr std::uint8_t kCapsLock = 32;
};

// The key of one press; nothing for a press that types nothing (a modifier
// alone, a dead key). A character without a code page 437 code is a NoCell
// key. `modifiers` holds BrowserModifiers bits.
std::optional<Key> KeyOfBrowserEvent(std::string_view code, std::string_view key,
                                     std::uint8_t modifiers);

// Text put in at once (a paste, the device keyboard of a tablet): each
// character a key, as a terminal reads typed bytes (glyphs as glyphs, no
// control codes); a line break is Enter.
std::vector<Key> KeysOfText(std::string_view utf8);
