#include "console/terminal/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// What the signal handlers must reach: the program's one piece of global
// mutable state. Written before the handlers are installed, except the atomics.
struct GuardState {
  int in_fd = -1;
  int out_fd = -1;
  termios original{};
  // Written only with the ending signals blocked, so a handler sees it whole.
  char leave[256] = {};
  std::size_t leave_length = 0;
  // The signals that end the program through OnTermination; blocked while a
  // restore runs.
  sigset_t ending{};
  std::atomic<bool> raw{false};
  std::atomic<int> screen_rows{25};
  std::atomic<bool> notice{false};
  std::atomic<bool> alternate_screen{false};
  // Written only with the ending signals blocked, so a handler sees it whole.
  char marker_erase[64] = {};
  std::size_t marker_erase_length = 0;
  std::atomic<bool> resized{false};
  std::atomic<bool> continued{false};
  int event_read = -1;
  int event_write = -1;
  // The process group of the program that started this one, when that is
  // another group (a helper in a group of its own); 0: the same or none.
  pid_t parent_group = 0;
  std::terminate_handler previous_terminate = nullptr;
  void* alternate_stack = nullptr;  // for the crash handlers; lives as long as the process
};

GuardState guard;

// Every signal whose default action ends the process (or dumps core) and that
// says nothing about the program's own state: sent from outside (kill, timeout,
// a hangup) or by the system's limits (ulimit -t gives XCPU, -f XFSZ). The
// real-time signals, which end the process too, are added at run time.
constexpr int kTerminationSignals[] = {
    SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM,
    SIGPIPE,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// The program itself went wrong: restored from the alternate stack, no unwinding.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS};

sigset_t TerminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kTerminationSignals) sigaddset(&set, s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&set, s);
  return set;
}

// write() until done; gives up on errors other than EINTR (the terminal may be gone).
void WriteOut(const char* data, std::size_t length) {
  int stalls = 0;
  while (length > 0) {
    const ssize_t n = write(guard.out_fd, data, length);
    if (n > 0) {
      data += n;
      length -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN && ++stalls < 10) {
      pollfd out{guard.out_fd, POLLOUT, 0};  // someone made the terminal non-blocking
      poll(&out, 1, 100);
    } else {
      return;
    }
  }
}

// "\x1b[<rows>;1H\r\n" without any allocation.
std::size_t PromptLine(char* out, int rows) {
  char digits[12];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + rows % 10);
    rows /= 10;
  } while (rows > 0 && count < sizeof digits);
  std::size_t length = 0;
  out[length++] = '\x1b';
  out[length++] = '[';
  while (count > 0) out[length++] = digits[--count];
  for (char c : {';', '1', 'H', '\r', '\n'}) out[length++] = c;
  return length;
}

// The restore itself. The signals that end the program are blocked meanwhile,
// so a handler never cuts a restore short; SIGTTOU is blocked so a background
// process can still put the terminal back.
// `interrupted`: the program may be in the middle of a frame.
void Restore(int tcsetattr_action, bool interrupted) {
  sigset_t block = guard.ending, old;
  sigaddset(&block, SIGTSTP);
  sigaddset(&block, SIGTTOU);
  sigprocmask(SIG_BLOCK, &block, &old);
  if (guard.raw.exchange(false)) {
    if (interrupted) {
      // CAN ends an escape sequence cut in half; a frame may have begun synchronized output.
      static constexpr char kCancel[] = "\x18\x1b[?2026l";
      WriteOut(kCancel, sizeof kCancel - 1);
    }
    if (interrupted && !guard.notice.load()) {
      // The screen left behind has no window marker, as after a last frame.
      WriteOut(guard.marker_erase, guard.marker_erase_length);
    }
    WriteOut(guard.leave, guard.leave_length);
    if (guard.alternate_screen.load()) {
      // The screen the program started on is back as it was.
    } else if (interrupted && guard.notice.load()) {
      // The leave sequence reset the pen: erased in the terminal's own colours.
      static constexpr char kErase[] = "\x1b[H\x1b[2J";
      WriteOut(kErase, sizeof kErase - 1);
    } else if (interrupted) {
      // The shell's prompt goes below the screen.
      char line[24];
      WriteOut(line, PromptLine(line, guard.screen_rows.load()));
    }
    tcsetattr(guard.in_fd, tcsetattr_action, &guard.original);
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Raises the signal with its default action (and unblocked), as if no
// handler were installed.
void RaiseByDefault(int signal_number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal_number);
}

// Ends the program by the signal's default action, so the parent sees the signal.
[[noreturn]] void DieBy(int signal_number) {
  RaiseByDefault(signal_number);
  _exit(128 + signal_number);
}

void WakeMainLoop() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = write(guard.event_write, &byte, 1);
}

// A program that holds the terminal in a group of its own gives it back to
// the group it came from before it dies: should its parent have died first
// (a helper's parent-death signal), no one else would, and the shell could
// no longer read. Without a parent group, or when the parent has taken it
// back already, nothing changes. Async-signal-safe.
void GiveTerminalBack() {
  if (guard.parent_group <= 0 || tcgetpgrp(guard.in_fd) != getpgrp()) return;
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  sigprocmask(SIG_BLOCK, &block, &old);
  tcsetpgrp(guard.in_fd, guard.parent_group);
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void OnTermination(int signal_number) {
  Restore(TCSADRAIN, true);
  GiveTerminalBack();
  DieBy(signal_number);
}

void OnCrash(int signal_number) {
  Restore(TCSANOW, true);
  GiveTerminalBack();
  DieBy(signal_number);
}

void OnResize(int) {
  const int saved = errno;
  guard.resized = true;
  WakeMainLoop();
  errno = saved;
}

void OnContinue(int) {
  const int saved = errno;
  guard.continued = true;
  WakeMainLoop();
  errno = saved;
}

bool Install(int signal_number, void (*handler)(int), int flags, bool keep_ignored) {
  struct sigaction action {};
  if (keep_ignored) {
    // A signal the shell told us to ignore (nohup, background jobs) stays ignored.
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
      return true;
    }
  }
  action.sa_handler = handler;
  action.sa_flags = flags | SA_ONSTACK;
  action.sa_mask = guard.ending;
  return sigaction(signal_number, &action, nullptr) == 0;
}

void OnStop(int) {
  const int saved = errno;
  Restore(TCSADRAIN, true);
  // Stop as the shell expects; execution goes on here after SIGCONT.
  RaiseByDefault(SIGTSTP);
  Install(SIGTSTP, OnStop, SA_RESTART, false);
  // Also when no stop happened (an orphaned process group does not stop).
  guard.continued = true;
  WakeMainLoop();
  errno = saved;
}

void OnTerminateCall() {
  Restore(TCSADRAIN, true);
  if (guard.previous_terminate) guard.previous_terminate();
  std::abort();
}

bool InstallAlternateStack() {
  const std::size_t size = std::max<std::size_t>(SIGSTKSZ, 64 * 1024);
  guard.alternate_stack = std::malloc(size);
  stack_t stack{};
  stack.ss_sp = guard.alternate_stack;
  stack.ss_size = size;
  return stack.ss_sp != nullptr && sigaltstack(&stack, nullptr) == 0;
}

}  // namespace

bool GuardTerminal(int in_fd, int out_fd, const termios& original, std::string_view leave_sequence,
                   std::string* error) {
  if (guard.in_fd >= 0) return true;  // once per process
  if (leave_sequence.size() > sizeof guard.leave) {
    *error = "terminal reset sequence too long";
    return false;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    *error = std::string("cannot create a pipe: ") + std::strerror(errno);
    return false;
  }
  guard.event_read = fds[0];
  guard.event_write = fds[1];
  guard.in_fd = in_fd;
  guard.out_fd = out_fd;
  guard.original = original;
  std::memcpy(guard.leave, leave_sequence.data(), leave_sequence.size());
  guard.leave_length = leave_sequence.size();
  guard.ending = TerminationSignals();
  if (const pid_t parent_group = getpgid(getppid());
      parent_group > 0 && parent_group != getpgrp()) {
    guard.parent_group = parent_group;
  }

  bool ok = InstallAlternateStack();
  for (int s = 1; s < NSIG; ++s) {
    if (sigismember(&guard.ending, s) == 1) ok = Install(s, OnTermination, 0, true) && ok;
  }
  for (int s : kCrashSignals) ok = Install(s, OnCrash, SA_RESETHAND, false) && ok;
  ok = Install(SIGTSTP, OnStop, SA_RESTART, true) && ok;
  ok = Install(SIGCONT, OnContinue, SA_RESTART, false) && ok;
  ok = Install(SIGWINCH, OnResize, SA_RESTART, false) && ok;
  if (!ok) {
    *error = std::string("cannot install the signal handlers: ") + std::strerror(errno);
    return false;
  }
  guard.previous_terminate = std::set_terminate(OnTerminateCall);
  std::atexit([] { RestoreTerminal(); });
  return true;
}

void NoteLeaveSequence(std::string_view leave_sequence) {
  if (leave_sequence.size() > sizeof guard.leave) return;
  sigset_t old;
  sigprocmask(SIG_BLOCK, &guard.ending, &old);
  std::memcpy(guard.leave, leave_sequence.data(), leave_sequence.size());
  guard.leave_length = leave_sequence.size();
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void NoteRawMode() {
  guard.raw = true;
}

void NoteScreenRows(int rows) {
  guard.screen_rows = rows;
}

void NoteNoticeShown(bool shown) {
  guard.notice = shown;
}

void NoteAlternateScreen() {
  guard.alternate_screen = true;
}

void NoteMarkerErase(std::string_view bytes) {
  if (bytes.size() > sizeof guard.marker_erase) bytes = {};
  if (bytes == std::string_view(guard.marker_erase, guard.marker_erase_length)) return;
  sigset_t old;
  sigprocmask(SIG_BLOCK, &guard.ending, &old);
  std::memcpy(guard.marker_erase, bytes.data(), bytes.size());
  guard.marker_erase_length = bytes.size();
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void RestoreTerminal(int tcsetattr_action) {
  Restore(tcsetattr_action, false);
}

void RestoreTerminalCutShort() {
  Restore(TCSADRAIN, true);
}

void EndAsSignal(int signal_number) {
  Restore(TCSADRAIN, true);
  GiveTerminalBack();
  DieBy(signal_number);
}

sigset_t ProgramEndingSignals() {
  return TerminationSignals();
}

int SignalEventFd() {
  return guard.event_read;
}

TerminalEvents TakeTerminalEvents(bool pipe_readable) {
  TerminalEvents events;
  // Without a flag and a byte to drain, no system call: this runs on every frame.
  if (!pipe_readable && !guard.resized.load() && !guard.continued.load()) return events;
  // Drained before the flags are taken: a signal in between leaves a byte that
  // wakes the next poll, never a flag without its byte.
  char drain[64];
  while (read(guard.event_read, drain, sizeof drain) > 0) {
  }
  events.resized = guard.resized.exchange(false);
  events.continued = guard.continued.exchange(false);
  return events;
}
