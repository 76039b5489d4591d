// The modes Zahlwerk switches the terminal into, and the sequences that
// switch them on and back off.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "console/terminal/painter.h"
#include "console/terminal/terminal_replies.h"

// Which cursor-shape dialect a TERM value calls for (Linux console or DECSCUSR).
CursorDialect CursorDialectFor(std::string_view term);

// The original modes with raw input and output, as cfmakeraw; reads wait for one byte.
termios RawModeFrom(const termios& original);

// Sets raw mode on fd and checks that the terminal took it (tcsetattr
// succeeds when any part of the change was applied).
bool SetRawMode(int fd, const termios& original);

// Alt as an ESC prefix, auto-wrap off, normal cursor keys and keypad, no
// mouse reports; sent at start and after every command.
// The cursor is the painter's affair.
std::string EnterSequence();

// The terminal's defaults back: pen, visible cursor in its own shape (and
// its own colour, where the painter may have set it; both as the terminal
// answered, where it did), auto-wrap, no Alt prefix, normal cursor keys and keypad.
std::string LeaveSequence(CursorDialect dialect, bool cursor_colour = false,
                          const CursorAnswers& answers = {});
