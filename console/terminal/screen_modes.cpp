#include "console/terminal/screen_modes.h"

#include <string_view>

namespace {

// A paste arrives between CSI 200~ and CSI 201~, so it is told from typing.
constexpr std::string_view kBracketedPasteOn = "\x1b[?2004h";
constexpr std::string_view kBracketedPasteOff = "\x1b[?2004l";
// Saves the cursor, switches to the alternate screen and clears it; the wheel
// there sends cursor keys where the terminal has alternate scroll.
constexpr std::string_view kAlternateScreenOn = "\x1b[?1049h\x1b[?1007h";
constexpr std::string_view kAlternateScreenOff = "\x1b[?1007l\x1b[?1049l";
// Presses, releases and the wheel reported (1000) in SGR's form (1006), which
// tells a notch from a click at any column; switched off in reverse order.
constexpr std::string_view kWheelReportsOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kWheelReportsOff = "\x1b[?1006l\x1b[?1000l";

}  // namespace

std::string ScreenModesOn(ScreenUse use, bool wheel_reports) {
  std::string modes;
  if (use == ScreenUse::Alternate) modes += kAlternateScreenOn;
  modes += kBracketedPasteOn;
  if (wheel_reports) modes += kWheelReportsOn;
  return modes;
}

std::string ScreenModesOff(ScreenUse use) {
  std::string modes(kWheelReportsOff);
  modes += kBracketedPasteOff;
  if (use == ScreenUse::Alternate) modes += kAlternateScreenOff;
  return modes;
}

std::string WheelReports(bool on) {
  return std::string(on ? kWheelReportsOn : kWheelReportsOff);
}
