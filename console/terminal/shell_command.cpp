#include "console/terminal/shell_command.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "console/terminal/terminal_guard.h"

extern char** environ;

namespace {

// How long a command may take to end after a signal has been passed on to it.
constexpr long kEndingGraceNanoseconds = 1'000'000'000;

// Ignores SIGINT and SIGQUIT while it lives.
class IgnoreInterrupts {
 public:
  IgnoreInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &saved_int_);
    sigaction(SIGQUIT, &ignore, &saved_quit_);
  }
  ~IgnoreInterrupts() {
    sigaction(SIGINT, &saved_int_, nullptr);
    sigaction(SIGQUIT, &saved_quit_, nullptr);
  }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

 private:
  struct sigaction saved_int_ {};
  struct sigaction saved_quit_ {};
};

bool IsStop(int signal_number) {
  return signal_number == SIGTSTP || signal_number == SIGTTIN || signal_number == SIGTTOU;
}

bool Ignored(int signal_number) {
  struct sigaction current {};
  return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The signals the program takes itself while a command runs: those that
// would end it (unless ignored, as SIGINT and SIGQUIT are now), the stops,
// SIGCONT, and SIGCHLD for the command's own end or stop.
sigset_t SignalsToTake() {
  sigset_t set = ProgramEndingSignals();
  for (int s = 1; s < NSIG; ++s) {
    if (sigismember(&set, s) == 1 && Ignored(s)) sigdelset(&set, s);
  }
  for (int s : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    if (!Ignored(s)) sigaddset(&set, s);
  }
  sigaddset(&set, SIGCONT);
  sigaddset(&set, SIGCHLD);
  return set;
}

timespec Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

long NanosecondsUntil(const timespec& deadline) {
  const timespec now = Now();
  const long long left = (static_cast<long long>(deadline.tv_sec) - now.tv_sec) * 1'000'000'000LL +
                         (deadline.tv_nsec - now.tv_nsec);
  return left > 0 ? static_cast<long>(left) : 0;
}

void SleepBriefly() {
  const timespec pause{0, 10'000'000};
  nanosleep(&pause, nullptr);
}

// The command's process group with the signals this process takes blocked.
class RunningCommand {
 public:
  RunningCommand(pid_t pid, int terminal_fd) : pid_(pid), terminal_fd_(terminal_fd) {}

  // Waits for the shell to end; passes signals on meanwhile.
  int Wait(const sigset_t& taken, CommandEnding& ending) {
    int status = 0;
    for (;;) {
      const pid_t waited = waitpid(pid_, &status, WNOHANG | WUNTRACED);
      if (waited == pid_ && !WIFSTOPPED(status)) break;
      if (waited < 0 && errno != EINTR) {
        status = -1;  // not our child any more
        break;
      }
      if (waited == pid_) {
        // Stopped on its own (a stop sent to it alone, or reading in the background).
        StopAlong(SIGTSTP);
        continue;
      }
      if (ending.signal != 0 && NanosecondsUntil(deadline_) == 0) {
        kill(-pid_, SIGKILL);
        ending.killed = true;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
      const int taken_signal = Take(taken, ending.signal != 0);
      if (taken_signal <= 0 || taken_signal == SIGCHLD) continue;
      if (IsStop(taken_signal)) {
        kill(-pid_, taken_signal);
        AwaitStop();
        StopAlong(taken_signal);
      } else if (taken_signal == SIGCONT) {
        ContinueCommand();
      } else if (ending.signal == 0) {
        ending.signal = taken_signal;
        deadline_ = Now();
        deadline_.tv_sec += kEndingGraceNanoseconds / 1'000'000'000;
        kill(-pid_, taken_signal);
        kill(-pid_, SIGCONT);  // a stopped command could not end
      }
    }
    if (ending.signal != 0) EndTheRest(ending);
    TakeTerminalBack();
    return status;
  }

 private:
  // The next signal of `taken`; with a deadline only until it passes (0: none came).
  int Take(const sigset_t& taken, bool until_deadline) {
    if (!until_deadline) return sigwaitinfo(&taken, nullptr);
    const long left = NanosecondsUntil(deadline_);
    const timespec timeout{left / 1'000'000'000, left % 1'000'000'000};
    const int taken_signal = sigtimedwait(&taken, nullptr, &timeout);
    return taken_signal < 0 ? 0 : taken_signal;
  }

  // After a stop has been passed on: the command restores its terminal and
  // stops; this process follows once it has, or after a second.
  void AwaitStop() {
    const timespec deadline{Now().tv_sec + 1, Now().tv_nsec};
    int status = 0;
    while (NanosecondsUntil(deadline) > 0) {
      const pid_t waited = waitpid(pid_, &status, WNOHANG | WUNTRACED);
      if (waited != 0 && !(waited < 0 && errno == EINTR)) return;
      SleepBriefly();
    }
  }

  // Stops this process as `signal_number` would by default, and continues
  // the command when this process continues. A process group without a
  // parent in the session (orphaned) does not stop; the command goes on then.
  void StopAlong(int signal_number) {
    struct sigaction by_default {
    }, saved{};
    by_default.sa_handler = SIG_DFL;
    sigemptyset(&by_default.sa_mask);
    sigaction(signal_number, &by_default, &saved);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal_number);
    raise(signal_number);  // pending while blocked; the stop comes with the unblock
    sigprocmask(SIG_UNBLOCK, &one, nullptr);
    sigprocmask(SIG_BLOCK, &one, nullptr);
    sigaction(signal_number, &saved, nullptr);
    ContinueCommand();
  }

  // The command continues, in the terminal's foreground if this process has it.
  void ContinueCommand() {
    if (terminal_fd_ >= 0 && tcgetpgrp(terminal_fd_) == getpgrp()) tcsetpgrp(terminal_fd_, pid_);
    kill(-pid_, SIGCONT);
  }

  // The shell has ended; what it started may still run until the deadline.
  // As the subreaper this process inherits them, and reaps them as they end.
  void EndTheRest(CommandEnding& ending) {
    const auto reap = [this] {
      while (waitpid(-pid_, nullptr, WNOHANG) > 0) {
      }
    };
    for (reap(); kill(-pid_, 0) == 0 && NanosecondsUntil(deadline_) > 0; reap()) SleepBriefly();
    if (kill(-pid_, SIGKILL) == 0) ending.killed = true;
    reap();
  }

  // SIGTTOU is blocked here: a background process may set the foreground.
  void TakeTerminalBack() {
    if (terminal_fd_ >= 0 && tcgetpgrp(terminal_fd_) == pid_) tcsetpgrp(terminal_fd_, getpgrp());
  }

  pid_t pid_;
  int terminal_fd_;
  timespec deadline_{};
};

}  // namespace

CommandOutcome::Status RunShellCommand(const std::string& command, std::optional<int>* exit_status,
                                       int terminal_fd, CommandEnding* ending) {
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return CommandOutcome::Status::OutOfMemory;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    posix_spawnattr_destroy(&attributes);
    return CommandOutcome::Status::OutOfMemory;
  }
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigemptyset(&empty);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &empty);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  // The command takes over the terminal in its new group before it runs,
  // so its first mode change does not stop it as a background job.
  const bool foreground = terminal_fd >= 0 && tcgetpgrp(terminal_fd) == getpgrp();
  if (foreground) posix_spawn_file_actions_addtcsetpgrp_np(&actions, terminal_fd);

  IgnoreInterrupts ignore;
  // What the shell starts comes to this process when the shell ends first,
  // so that a signal's end can wait for all of it.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  const sigset_t taken = SignalsToTake();
  sigset_t saved_mask;
  sigprocmask(SIG_BLOCK, &taken, &saved_mask);
  char sh[] = "sh";
  char dash_c[] = "-c";
  std::string text = command;
  char* argv[] = {sh, dash_c, text.data(), nullptr};
  pid_t pid = -1;
  // posix_spawn reports a shell that cannot be executed, unlike fork + exec.
  const int error = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  CommandEnding local_ending;
  CommandEnding& end = ending ? *ending : local_ending;
  CommandOutcome::Status outcome = CommandOutcome::Status::Ran;
  if (error == ENOMEM || error == EAGAIN) {
    outcome = CommandOutcome::Status::OutOfMemory;
  } else if (error != 0) {
    outcome = CommandOutcome::Status::NotStarted;
  } else {
    const int status = RunningCommand(pid, terminal_fd).Wait(taken, end);
    if (exit_status && WIFEXITED(status)) *exit_status = WEXITSTATUS(status);
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  sigprocmask(SIG_SETMASK, &saved_mask, nullptr);
  return outcome;
}
