// The terminal modes a program keeps beside the painter's: bracketed paste,
// for a full-screen viewer the alternate screen with the mouse wheel sent as
// cursor keys, and mouse reports where a screen reads the wheel itself.
#pragma once

#include <string>

// Which of the terminal's screens a program paints on.
enum class ScreenUse {
  // The terminal's own screen: what the program leaves there stays.
  Normal,
  // The alternate screen, as other full-screen viewers use it: the
  // terminal's history stays out of reach and the screen before is given
  // back at the end. The wheel comes as Up and Down (alternate scroll), so
  // clicks, selections and middle-click pastes stay the terminal's own.
  Alternate,
};

// Switched on at start, after every command and after a stop; with
// `wheel_reports` the mouse reports too (see WheelReports).
std::string ScreenModesOn(ScreenUse use, bool wheel_reports = false);
// Switched off on every way out and around every command, the mouse reports
// with them whether on or not. The alternate screen goes last: what is
// written after it lands on the screen the program started on.
std::string ScreenModesOff(ScreenUse use);
// Mouse reports on or off, for a screen that reads the wheel as keys (where
// Up and Down, which alternate scroll would send, mean something else). While
// they are on, clicks and selections are the program's, not the terminal's,
// so they are on only while such a screen reads.
std::string WheelReports(bool on);
