// Runs one command line through /bin/sh and waits for it, as system(3)
// does: SIGINT and SIGQUIT are ignored meanwhile, the command gets the
// default handlers and an empty signal mask.
#pragma once

#include <optional>
#include <string>

#include "console/platform.h"

// Ran: the shell started (whatever the command did); OutOfMemory: no memory
// or process slot for it; NotStarted: the shell could not be started.
// `exit_status`, when given, receives the shell's exit status if it exited.
CommandOutcome::Status RunShellCommand(const std::string& command,
                                       std::optional<int>* exit_status = nullptr);
