/*
 * Forks a child onto a new pseudo-terminal, execs the program there and keeps the master end for
 * traffic in both directions. Two pipes order the start: one holds the child back until the
 * initial modes are read, the other tells the parent whether exec worked, so the constructor
 * returns with a running program or throws. After that, Read notes in closed_ that the output has
 * ended and TryReap stores the result in exit_status_; Signal and the destructor look at
 * exit_status_ so that a reaped pid is never signalled.
 */
#include "harness/pty_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// Reads errno itself, so it has to be called before anything else can overwrite the failed call's
// value.
std::runtime_error SystemError(const std::string& what) {
  return std::runtime_error(what + ": " + std::strerror(errno));
}

// The child's environment: a terminal, a UTF-8 locale, and what the
// sanitizers and the shell (for commands the program runs) need.
std::vector<std::string> ChildEnvironment(const PtyOptions& options) {
  // The list is built from nothing instead of copied from this process, so a test does not depend
  // on other variables of the shell that started it.
  std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8"};
  for (const char* name :
       {"PATH", "HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "ASAN_SYMBOLIZER_PATH"}) {
    if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
  }
  if (options.time_zone) {
    env.push_back("TZ=" + *options.time_zone);
  } else if (const char* tz = std::getenv("TZ")) {
    env.push_back(std::string("TZ=") + tz);
  }
  // An entry of the options replaces the one of the same name.
  for (const std::string& entry : options.environment) {
    // The name keeps its '=', so an entry "TZ=UTC" gives "TZ=" and removes an earlier "TZ=..." but
    // leaves "TZDIR=..." alone.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
    env.push_back(entry);
  }
  return env;
}

// The pointers lead into the strings of `texts`, which must stay alive and unchanged until exec.
// The null pointer at the end is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Setting the descriptor to -1 makes a second call do nothing, so a number the system has since
// reused is not closed by mistake.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

std::string ExitStatus::Describe() const {
  return exited ? "exit status " + std::to_string(code)
                : "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

PtyProcess::PtyProcess(const std::string& program, const PtyOptions& options) {
  // Everything the child needs is prepared before the fork.
  std::vector<std::string> argv_texts = {program};
  argv_texts.insert(argv_texts.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> env_texts = ChildEnvironment(options);
  std::vector<char*> argv = Pointers(argv_texts);
  std::vector<char*> envp = Pointers(env_texts);

  // `go` holds the child back until the parent has read the pty's modes, so
  // the initial modes are never ones the program already changed. `exec_error`
  // carries errno back when exec fails; close-on-exec closes it on success.
  int go[2];
  int exec_error[2];
  if (pipe2(go, O_CLOEXEC) != 0) throw SystemError("pipe2");
  if (pipe2(exec_error, O_CLOEXEC) != 0) throw SystemError("pipe2");

  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // The size is handed over at creation, so the program's first size query already gets the wanted
  // rows and columns.
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw SystemError("forkpty");
  if (pid_ == 0) {
    char byte;
    // The child inherits a copy of the write end. While that stayed open, its own read below would
    // never see end-of-file, and end-of-file is the start signal.
    close(go[1]);
    while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
    }
    // An ignored signal stays ignored across exec, so the default is put back in case this process
    // ignores SIGPIPE.
    signal(SIGPIPE, SIG_DFL);
    // Reports a failed setup step over the same pipe as a failed exec. _exit leaves out the exit
    // handlers and the flushing of stdio buffers that the child copied from the parent.
    const auto fail = [&] {
      const int error = errno;
      (void)!write(exec_error[1], &error, sizeof error);
      _exit(127);
    };
    if (options.working_directory && chdir(options.working_directory->c_str()) != 0) fail();
    // Groups go before the user, because setuid can give up the privilege that setgroups and
    // setgid need.
    if (options.group && (setgroups(0, nullptr) != 0 || setgid(*options.group) != 0)) fail();
    if (options.user && setuid(*options.user) != 0) fail();
    if (options.process_limit) {
      // Soft and hard limit get the same value, so an unprivileged child cannot raise it again.
      const rlimit limit{*options.process_limit, *options.process_limit};
      if (setrlimit(RLIMIT_NPROC, &limit) != 0) fail();
    }
    // execve does not search PATH, so `program` must be a path. It returns only on failure.
    execve(argv[0], argv.data(), envp.data());
    int error = errno;
    (void)!write(exec_error[1], &error, sizeof error);
    _exit(127);
  }
  close(go[0]);
  // With the parent's copy still open, the read below would wait for ever after a successful exec.
  close(exec_error[1]);
  tcgetattr(master_, &initial_modes_);
  // No byte is sent: closing the last write end lets the child go, so this must come after
  // tcgetattr.
  close(go[1]);
  int error = 0;
  ssize_t got;
  while ((got = read(exec_error[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(exec_error[0]);
  // Zero bytes mean that exec closed the pipe, which is success; anything read is the child's
  // errno. It is put into errno after TryReap, whose waitpid may change errno, and before
  // SystemError reads it.
  if (got > 0) {
    TryReap();
    errno = error;
    throw SystemError("exec " + program);
  }
}

PtyProcess::~PtyProcess() {
  // An unreaped child keeps its pid, so the kill cannot hit another process. SIGKILL cannot be
  // caught, so the wait that follows does not hang on a program that ignores milder signals.
  if (!exit_status_) {
    kill(pid_, SIGKILL);
    int status;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  CloseFd(master_);
}

void PtyProcess::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    // The pty may take only part of the bytes; the rest goes out in the next round.
    ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw SystemError("write to pty");
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

bool PtyProcess::Read(std::string& out, std::chrono::milliseconds timeout) {
  if (closed_) return false;
  pollfd fd{master_, POLLIN, 0};
  int ready = poll(&fd, 1, static_cast<int>(timeout.count()));
  if (ready < 0) {
    // True means only that the output is not known to have ended: after an interruption or a
    // timeout `out` is unchanged.
    if (errno == EINTR) return true;
    throw SystemError("poll pty");
  }
  if (ready == 0) return true;
  // poll also reports a hang-up as ready, and the read tells the cases apart. One call takes at
  // most 65536 bytes, so longer output needs several.
  char buffer[65536];
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got > 0) {
    out.append(buffer, static_cast<size_t>(got));
    return true;
  }
  if (got < 0 && errno == EINTR) return true;
  // EIO (or 0): no process holds the slave side any more.
  closed_ = true;
  return false;
}

void PtyProcess::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  // The kernel sends SIGWINCH to the pty's foreground process group.
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) throw SystemError("TIOCSWINSZ");
}

void PtyProcess::Signal(int signal_number) {
  // Once the child is reaped its pid may belong to another process.
  if (!exit_status_) kill(pid_, signal_number);
}

std::optional<ExitStatus> PtyProcess::TryReap() {
  if (exit_status_) return exit_status_;
  int status;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  // waitpid gives 0 while the child still runs and -1 on an error; both count as no status yet.
  if (done != pid_) return std::nullopt;
  ExitStatus result;
  // An exit with 3 gives exited, code 3, signal 0. Death by SIGTERM gives not exited, code 0,
  // signal 15, which ShellStatus turns into 143.
  result.exited = WIFEXITED(status);
  result.code = result.exited ? WEXITSTATUS(status) : 0;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  exit_status_ = result;
  return exit_status_;
}

termios PtyProcess::CurrentModes() const {
  termios modes{};
  if (tcgetattr(master_, &modes) != 0) throw SystemError("tcgetattr on pty master");
  return modes;
}

bool SameModes(const termios& a, const termios& b) {
  // Compared field by field, since a memcmp of the whole struct would also compare any padding.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string DescribeModeDifference(const termios& a, const termios& b) {
  auto octal = [](tcflag_t flags) {
    char text[16];
    std::snprintf(text, sizeof text, "%#o", flags);
    return std::string(text);
  };
  std::string text;
  auto compare = [&](const char* name, tcflag_t x, tcflag_t y) {
    if (x != y) text += std::string(name) + " " + octal(x) + " vs " + octal(y) + "; ";
  };
  compare("c_iflag", a.c_iflag, b.c_iflag);
  compare("c_oflag", a.c_oflag, b.c_oflag);
  compare("c_cflag", a.c_cflag, b.c_cflag);
  compare("c_lflag", a.c_lflag, b.c_lflag);
  // A changed control character reads like "c_cc[4] 4 vs 0; ".
  for (size_t i = 0; i < NCCS; ++i) {
    if (a.c_cc[i] != b.c_cc[i]) {
      text += "c_cc[" + std::to_string(i) + "] " + std::to_string(a.c_cc[i]) + " vs " +
              std::to_string(b.c_cc[i]) + "; ";
    }
  }
  return text.empty() ? "same" : text;
}
