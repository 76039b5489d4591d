// Terminal input bytes -> key presses (provisional: plain bytes only).
#include "console/key_decoder.h"

std::vector<KeyPress> KeyDecoder::Feed(std::string_view bytes) {
  std::vector<KeyPress> keys;
  for (char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) keys.push_back(KeyForCharacter(byte == 0x7F ? 8 : byte));
  }
  return keys;
}

std::vector<KeyPress> KeyDecoder::Timeout() {
  pending_.clear();
  return {};
}

std::optional<double> KeyDecoder::PendingTimeout() const {
  if (pending_.empty()) return std::nullopt;
  return kFragmentSeconds;
}

void KeyDecoder::ExpectCursorReport() { cursor_report_expected_ = true; }

std::optional<std::pair<int, int>> KeyDecoder::TakeCursorReport() {
  auto report = cursor_report_;
  cursor_report_.reset();
  return report;
}

KeyPress KeyForCharacter(std::uint8_t code) {
  KeyPress key;
  key.text = std::string(1, static_cast<char>(code));
  return key;
}
