// Zahlwerk itself in a pseudo-terminal: starting it, recognising the main
// menu, and typing into a numeric entry field as a user would.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "harness/pty_terminal.h"

// The key hint of the main menu's bottom row, from column 17.
inline constexpr std::string_view kMenuStatusHint = "│ Beenden: Esc  │";
// Generous: the binary runs with sanitizers, often beside other test programs.
inline constexpr std::chrono::milliseconds kScreenTimeout{30000};

// Starts the binary in a pty of `rows` x `columns`, clock in UTC, with
// further NAME=value entries in its environment.
std::unique_ptr<PtyTerminal> StartZahlwerk(int rows = 25, int columns = 80,
                                           std::vector<std::string> environment = {});
// Waits until the German main menu stands on the screen with its status bar;
// a terminal of fewer rows shows the menu's first rows and the marker "▼".
bool WaitForMenu(PtyTerminal& terminal);
// Waits until the field in `row` shows its "? " at `column`, then sends `keys`.
// Typing only once the field reads matters: the comma is swallowed only then.
bool TypeIntoField(PtyTerminal& terminal, int row, int column, std::string_view keys);
// The direct children of a process, as the kernel lists them.
std::vector<pid_t> ChildrenOf(pid_t pid);
// The terminal as the program found it: line discipline, cursor, auto-wrap,
// pen, and no mode of the program's left switched on.
void ExpectTerminalRestored(PtyTerminal& terminal);
