// The terminal modes a program keeps beside the painter's: bracketed paste,
// and for a full-screen viewer the alternate screen with the mouse wheel
// sent as cursor keys.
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

// Switched on at start, after every command and after a stop.
std::string ScreenModesOn(ScreenUse use);
// Switched off on every way out and around every command. The alternate
// screen goes last: what is written after it lands on the screen the
// program started on.
std::string ScreenModesOff(ScreenUse use);
