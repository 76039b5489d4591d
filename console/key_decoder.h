// Terminal input bytes -> key presses. A pure function of the bytes fed and
// of the timeouts the caller reports: no clock and no I/O inside.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key_press.h"

class KeyDecoder {
 public:
  // A lone ESC becomes the Esc key after this long without a further byte.
  static constexpr double kLoneEscSeconds = 0.05;
  // An unfinished sequence (ESC [, ESC O, split UTF-8) is dropped after this long.
  static constexpr double kFragmentSeconds = 0.5;

  // Decodes the bytes read from the terminal together with what was kept
  // from earlier calls; returns the keys they complete.
  std::vector<KeyPress> Feed(std::string_view bytes);
  // No byte arrived within PendingTimeout(): resolves what is kept (a lone
  // ESC becomes Esc, an unfinished fragment is dropped).
  std::vector<KeyPress> Timeout();
  // How long to wait for more bytes before calling Timeout(); nullopt when nothing is kept.
  std::optional<double> PendingTimeout() const;

  // A cursor position report (CSI row;col R) is taken as such only after this call.
  void ExpectCursorReport();
  // The report that arrived since ExpectCursorReport(), if any (row, column).
  std::optional<std::pair<int, int>> TakeCursorReport();

 private:
  std::string pending_;
  bool cursor_report_expected_ = false;
  std::optional<std::pair<int, int>> cursor_report_;
};

// The key press for a plain character typed without modifiers (code page 437
// code), with the scan code of its key on a US PC keyboard.
KeyPress KeyForCharacter(std::uint8_t code);
