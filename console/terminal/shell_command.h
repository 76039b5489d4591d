// Runs one command line through /bin/sh and waits for it, as system(3)
// does: SIGINT and SIGQUIT are ignored meanwhile, the command gets the
// default handlers and an empty signal mask.
//
// The command runs in a process group of its own, in the terminal's
// foreground, so that a signal meant for the program reaches the command and
// its children, and none of them outlives the program: a signal that would
// end the program is passed on to the group, which gets a second to end
// before it is killed; a stop (TSTP, TTIN, TTOU) is passed on and the
// program stops with it; on continuing the group continues too and gets the
// terminal back.
#pragma once

#include <optional>
#include <string>

#include "console/platform.h"

// How the program itself has to go on after the command.
struct CommandEnding {
  // A signal that ends the program came while the command ran (0: none).
  int signal = 0;
  // The command did not end in time and was killed: it left the terminal as it was.
  bool killed = false;
};

// Ran: the shell started (whatever the command did); OutOfMemory: no memory
// or process slot for it; NotStarted: the shell could not be started.
// `exit_status`, when given, receives the shell's exit status if it exited.
// `terminal_fd`: the terminal the command gets as its foreground (-1: none).
CommandOutcome::Status RunShellCommand(const std::string& command,
                                       std::optional<int>* exit_status = nullptr,
                                       int terminal_fd = -1, CommandEnding* ending = nullptr);
