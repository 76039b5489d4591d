#include "console/terminal/command_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/terminal_guard.h"

extern char** environ;

namespace {

// How long a command may take to end after a signal has been passed on to it.
constexpr long kEndingGraceNanoseconds = 1'000'000'000;

bool IsStop(int signal_number) {
  return signal_number == SIGTSTP || signal_number == SIGTTIN || signal_number == SIGTTOU;
}

bool Ignored(int signal_number) {
  struct sigaction current {};
  return sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The signals the caller takes itself while a program runs: those that
// would end it (unless ignored), the stops, SIGCONT, and SIGCHLD for the
// program's own end or stop.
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

// The terminal back from the program's group, if that has it. SIGTTOU is
// blocked here: a background process may set the foreground.
void TakeTerminalBack(int terminal_fd, pid_t group) {
  if (terminal_fd >= 0 && tcgetpgrp(terminal_fd) == group) tcsetpgrp(terminal_fd, getpgrp());
}

// The program's process group with the signals this process takes blocked.
class RunningCommand {
 public:
  RunningCommand(pid_t pid, int terminal_fd) : pid_(pid), terminal_fd_(terminal_fd) {}

  // Waits for the program to end; passes signals on meanwhile.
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
    TakeTerminalBack(terminal_fd_, pid_);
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

  // The program has ended; what it started may still run until the deadline.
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

  pid_t pid_;
  int terminal_fd_;
  timespec deadline_{};
};

// The errors of exec that mean: there is no program to run at that path.
bool MeansNotFound(int error) {
  return error == ENOENT || error == ENOTDIR || error == EACCES || error == ELOOP ||
         error == ENAMETOOLONG;
}

// Async-signal-safe: what a forked child may still do before exec.
void WriteErrno(int fd, int error) {
  while (write(fd, &error, sizeof error) < 0 && errno == EINTR) {
  }
}

// The child between fork and exec; only async-signal-safe calls. The
// signals the parent takes are blocked here, SIGTTOU among them, so that
// taking the terminal from the background works.
[[noreturn]] void BecomeProgram(const char* path, char* const argv[], char* const envp[],
                                pid_t parent, int terminal_fd, bool foreground,
                                const sigset_t& mask, int report_fd) {
  setpgid(0, 0);
  // Before exec, so that the program's first mode change does not stop it
  // as a background job.
  if (foreground) tcsetpgrp(terminal_fd, getpid());
  // Ends with the parent, however the parent ends. A parent that died
  // before this took effect is seen in getppid().
  prctl(PR_SET_PDEATHSIG, SIGHUP);
  if (getppid() != parent) _exit(128 + SIGHUP);
  // The parent's handlers are no use here; exec would reset them anyway, but
  // a signal unblocked below must not run them first.
  for (int s = 1; s < NSIG; ++s) {
    struct sigaction current {};
    if (sigaction(s, nullptr, &current) != 0) continue;
    const bool handled = (current.sa_flags & SA_SIGINFO) != 0 ||
                         (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
    if (handled) signal(s, SIG_DFL);
  }
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  execve(path, argv, envp);
  WriteErrno(report_fd, errno);
  _exit(127);
}

// This process's environment with `added` put in, as execve takes it; the
// texts stay in `added` and `environ`.
std::vector<char*> EnvironmentWith(std::vector<std::string>& added) {
  const auto name_of = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  std::vector<char*> envp;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    bool replaced = false;
    for (const std::string& own : added) replaced = replaced || name_of(own) == name_of(*entry);
    if (!replaced) envp.push_back(*entry);
  }
  for (std::string& own : added) envp.push_back(own.data());
  envp.push_back(nullptr);
  return envp;
}

struct Started {
  pid_t pid = -1;
  int error = 0;  // when pid is -1
};

// Forks and executes the program; a failure of either comes back as its
// errno, the exec's through a pipe that closes on success.
Started Start(const std::string& path, const std::vector<std::string>& arguments, int terminal_fd,
              const sigset_t& child_mask, const std::vector<std::string>& environment) {
  std::vector<std::string> texts = arguments;
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> added = environment;
  const std::vector<char*> envp = EnvironmentWith(added);
  const bool foreground = terminal_fd >= 0 && tcgetpgrp(terminal_fd) == getpgrp();

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return {-1, errno};
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    return {-1, error};
  }
  if (pid == 0) {
    close(report[0]);
    BecomeProgram(path.c_str(), argv.data(), envp.data(), parent, terminal_fd, foreground,
                  child_mask, report[1]);
  }
  close(report[1]);
  // Both sides set the group and the foreground: whichever comes first.
  setpgid(pid, pid);
  if (foreground) tcsetpgrp(terminal_fd, pid);
  int error = 0;
  ssize_t n;
  while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (n != static_cast<ssize_t>(sizeof error)) return {pid, 0};
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  TakeTerminalBack(terminal_fd, pid);
  return {-1, error};
}

}  // namespace

ProgramRun RunProgramAndWait(const std::string& path, const std::vector<std::string>& arguments,
                             int terminal_fd, CommandEnding* ending,
                             const std::vector<std::string>& environment) {
  // What the program starts comes to this process when the program ends
  // first, so that a signal's end can wait for all of it.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  const sigset_t taken = SignalsToTake();
  sigset_t saved_mask;
  sigprocmask(SIG_BLOCK, &taken, &saved_mask);
  ProgramRun run;
  const Started started = Start(path, arguments, terminal_fd, saved_mask, environment);
  if (started.pid < 0) {
    run.status = MeansNotFound(started.error) ? ProgramRun::Status::NotFound
                                              : ProgramRun::Status::NotStarted;
    run.error = started.error;
  } else {
    CommandEnding local_ending;
    const int status =
        RunningCommand(started.pid, terminal_fd).Wait(taken, ending ? *ending : local_ending);
    if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  sigprocmask(SIG_SETMASK, &saved_mask, nullptr);
  return run;
}
