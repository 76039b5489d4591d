// A program running in a pseudo-terminal: started with forkpty, fed keys
// through the master side, its output read back, resized, signalled, reaped.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PtyOptions {
  int rows = 25;
  int columns = 80;
  std::vector<std::string> arguments;
  // TZ of the child; unset: the TZ of this process, if it has one.
  std::optional<std::string> time_zone;
  // Further NAME=value entries for the child's environment; one of a name
  // already set (PATH, TERM, ...) replaces it.
  std::vector<std::string> environment;
  // The child's working directory; unset: this process's.
  std::optional<std::string> working_directory;
  // The child's limit of processes for its user (ulimit -u).
  std::optional<unsigned long> process_limit;
  // The user and group the child runs as (set before the limit); unset: this process's.
  std::optional<uid_t> user;
  std::optional<gid_t> group;
};

// How the child ended: an exit status or the signal that killed it.
struct ExitStatus {
  bool exited = false;  // false: killed by `signal`
  int code = 0;
  int signal = 0;
  // 128 + n for a signal, the same way a shell reports it.
  int ShellStatus() const { return exited ? code : 128 + signal; }
  std::string Describe() const;
};

class PtyProcess {
 public:
  // Starts the program; throws std::runtime_error when it cannot be started.
  PtyProcess(const std::string& program, const PtyOptions& options);
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  pid_t Pid() const { return pid_; }
  int MasterFd() const { return master_; }

  void Write(std::string_view bytes);
  // Waits up to `timeout` for output and appends what is there to `out`.
  // Returns false once the slave side is closed and everything was read.
  bool Read(std::string& out, std::chrono::milliseconds timeout);
  bool OutputClosed() const { return closed_; }

  void Resize(int rows, int columns);
  void Signal(int signal_number);
  // Reaps the child if it has ended (without waiting).
  std::optional<ExitStatus> TryReap();

  // The line discipline's modes: as the pty had them before the program
  // started, and as they are now (read from the master side).
  const termios& InitialModes() const { return initial_modes_; }
  termios CurrentModes() const;

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  bool closed_ = false;
  std::optional<ExitStatus> exit_status_;
  termios initial_modes_{};
};

// True when the two mode sets agree in flags, control characters and speeds.
bool SameModes(const termios& a, const termios& b);
// The flags in which two mode sets differ, for failure messages.
std::string DescribeModeDifference(const termios& a, const termios& b);
