// Puts the terminal back on every way out of the program: normal end,
// signals from outside, crashes, std::terminate, a stop from the shell.
// Also turns SIGWINCH and SIGCONT into events for the main loop.
//
// Every signal whose default action ends the process (TERM, HUP, INT, QUIT,
// USR1, ALRM, PIPE, XCPU, the real-time signals, ...) is handled in the
// handler itself: it restores the terminal with async-signal-safe calls and
// re-raises the signal with its default action, so the program ends with
// that signal's status whether it was waiting for a key or busy computing.
// A signal that was ignored at start stays ignored; the signals that stop
// the process or are ignored by default keep their meaning.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string>
#include <string_view>

// Remembers the terminal and how to leave it, and installs the handlers.
// Call once; false (with a reason) when the handlers cannot be set up.
bool GuardTerminal(int in_fd, int out_fd, const termios& original, std::string_view leave_sequence,
                   std::string* error);

// A new way to leave the terminal (the cursor the terminal told of at
// start); one too long for the guard keeps the one before.
void NoteLeaveSequence(std::string_view leave_sequence);

// The terminal is in raw mode now; every way out has to restore it.
void NoteRawMode();

// How many rows the screen model has: after a signal the shell's prompt
// goes below them.
void NoteScreenRows(int rows);
// Whether the terminal shows the too-small notice: after a signal it is
// erased, and the shell's prompt starts at the top.
void NoteNoticeShown(bool shown);

// The program paints on the alternate screen, which the leave sequence gives
// back: after a signal nothing is written for the screen it leaves.
void NoteAlternateScreen();

// The bytes that take the window's marker off the screen (empty: no marker
// shows); a restore after a signal writes them, as no last frame can be painted.
void NoteMarkerErase(std::string_view bytes);

// Writes the leave sequence and sets the original termios, if raw mode is
// in force; otherwise does nothing. Async-signal-safe. Keys typed ahead are
// never dropped: they belong to whoever reads the terminal next.
void RestoreTerminal(int tcsetattr_action = TCSADRAIN);

// Restores the terminal as a signal does (the program may be in the middle of
// a frame) and leaves the program running, so that it can say why it ends.
void RestoreTerminalCutShort();

// Restores the terminal and ends the program as the signal's default action does.
[[noreturn]] void EndAsSignal(int signal_number);

// The signals whose default action ends the program, as the guard handles them.
sigset_t ProgramEndingSignals();

// Becomes readable when a signal event is waiting; poll it beside the terminal.
int SignalEventFd();

struct TerminalEvents {
  bool resized = false;    // SIGWINCH: read the size again, repaint
  bool continued = false;  // SIGCONT: raw mode again, size, repaint
};
// The events since the last call. `pipe_readable`: poll found SignalEventFd()
// readable, so it has to be drained even when no flag is set.
TerminalEvents TakeTerminalEvents(bool pipe_readable = false);
