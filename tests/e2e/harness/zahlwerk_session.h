// Zahlwerk itself in a pseudo-terminal: starting it, recognising the main
// menu, and typing into a numeric entry field as a user would.
#pragma once

#include <chrono>
#include <memory>
#include <string_view>

#include "harness/pty_terminal.h"

// The key hint of the main menu's bottom row, from column 17.
inline constexpr std::string_view kMenuStatusHint = "│ Beenden: Esc  │";
// Generous: the binary runs with sanitizers, often beside other test programs.
inline constexpr std::chrono::milliseconds kScreenTimeout{15000};

// Starts the binary in an 80-column pty of `rows` rows, clock in UTC.
std::unique_ptr<PtyTerminal> StartZahlwerk(int rows = 25);
// Waits until the German main menu stands on the screen with its status bar.
bool WaitForMenu(PtyTerminal& terminal);
// Waits until the field in `row` shows its "? " at `column`, then sends `keys`.
// Typing only once the field reads matters: the comma is swallowed only then.
bool TypeIntoField(PtyTerminal& terminal, int row, int column, std::string_view keys);
