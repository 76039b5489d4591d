// Runs one program by its path, with its arguments as a list: no shell, no
// search along PATH. The caller waits for it, as system(3) does.
//
// The program runs in a process group of its own, in the terminal's
// foreground, so that a signal meant for the caller reaches the program and
// its children, and none of them outlives the caller: a signal that would
// end the caller (INT and QUIT sent from outside included) is passed on to
// the group, which gets a second to end before it is killed; a stop (TSTP,
// TTIN, TTOU) is passed on and the caller stops with it; on continuing the
// group continues too and gets the terminal back. Should the caller die
// without a word (SIGKILL, a crash), the program gets SIGHUP, the
// parent-death signal, and ends as on a hangup.
#pragma once

#include <optional>
#include <string>
#include <vector>

// How the caller itself has to go on after the program.
struct CommandEnding {
  // A signal that ends the caller came while the program ran (0: none).
  int signal = 0;
  // The program did not end in time and was killed: it left the terminal as it was.
  bool killed = false;
};

struct ProgramRun {
  // Ran: the program started (whatever it did then); NotFound: no program
  // that can be executed at that path; NotStarted: fork or exec failed
  // otherwise (no process slot, no memory, a bad executable, ...).
  enum class Status { Ran, NotFound, NotStarted };
  Status status = Status::Ran;
  // NotFound, NotStarted: the errno of the fork or exec that failed.
  int error = 0;
  // Ran: the program's exit status, if it exited.
  std::optional<int> exit_status;
};

// Runs `path` with `arguments` (argv[0] first) and this process's
// environment, with the NAME=VALUE entries of `environment` added (each
// replaces one of the same name). `terminal_fd`: the terminal the program
// gets as its foreground (-1: none).
ProgramRun RunProgramAndWait(const std::string& path, const std::vector<std::string>& arguments,
                             int terminal_fd = -1, CommandEnding* ending = nullptr,
                             const std::vector<std::string>& environment = {});
