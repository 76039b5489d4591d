// One key press as the keyboard reports it.
#pragma once

#include <cstdint>
#include <string>

struct KeyPress {
  // The key text: one code page 437 character, or code 0 and the PC scan
  // code for keys without a character (e.g. "\0\x3B" for F1).
  std::string text;
  // Keyboard-flag byte: 3 Shift, 4 Ctrl, 8 Alt, 128 extended block.
  std::uint8_t flags = 0;
  // Scan code of the standard PC keyboard (set 1), used to match traps.
  std::uint8_t scan = 0;

  bool operator==(const KeyPress&) const = default;
};

// The extended key text for a scan code: code 0 followed by the code.
inline std::string ExtendedKey(std::uint8_t scan) {
  return std::string(1, '\0') + static_cast<char>(scan);
}
