// A helper run from the menu lives and dies with Zahlwerk: a signal that
// ends Zahlwerk ends the helper too, the terminal is restored once and what
// is typed afterwards reaches the next reader; a stop from the shell stops
// both, and after `fg` the helper reads keys raw again. Zahlwerk runs under
// a shell that reads a line after it, as the user's shell would.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/zahlwerk_session.h"

namespace {

std::vector<pid_t> DescendantsOf(pid_t pid) {
  std::vector<pid_t> all;
  for (pid_t child : ChildrenOf(pid)) {
    all.push_back(child);
    for (pid_t grandchild : DescendantsOf(child)) all.push_back(grandchild);
  }
  return all;
}

// The one-letter state of /proc/PID/stat ('T' stopped, 'Z' zombie), or 0
// once the process is gone.
char StateOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return 0;
  const std::size_t paren = line.rfind(')');
  return paren != std::string::npos && paren + 2 < line.size() ? line[paren + 2] : 0;
}

bool WaitUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// `shell` (-c SCRIPT) with zahlwerk as $0; returns once the menu shows.
std::unique_ptr<PtyTerminal> StartUnder(const char* shell, const std::string& script) {
  PtyOptions options;
  options.time_zone = "UTC0";
  options.arguments = {"-c", script, ZAHLWERK_BINARY};
  auto terminal = std::make_unique<PtyTerminal>(shell, options);
  EXPECT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  return terminal;
}

struct Helper {
  const char* name;
  const char* key;
  std::function<bool(PtyTerminal&)> shows;  // the helper's first screen is there
};

const Helper kHelpers[] = {
    {"list", "3",
     [](PtyTerminal& t) { return t.RowText(25).find("blättern") != std::string::npos; }},
    {"calcul", "1", [](PtyTerminal& t) { return t.Text(3, 1, 2) == "? "; }},
};

// Zahlwerk's process (the shell's child) and everything it started.
struct Processes {
  pid_t zahlwerk = 0;
  std::vector<pid_t> command;
};

Processes FindProcesses(PtyTerminal& terminal) {
  Processes found;
  const std::vector<pid_t> children = ChildrenOf(terminal.Pid());
  if (children.size() == 1) found.zahlwerk = children[0];
  if (found.zahlwerk != 0) found.command = DescendantsOf(found.zahlwerk);
  return found;
}

// Zahlwerk under sh running `script`, with `helper` started from the menu;
// gives the terminal and the processes (Zahlwerk and what it started).
void StartHelperUnderSh(const Helper& helper, const std::string& script,
                        std::unique_ptr<PtyTerminal>& terminal, Processes& processes) {
  terminal = StartUnder("/bin/sh", script);
  terminal->Send(helper.key);
  ASSERT_TRUE(terminal->WaitFor([&] { return helper.shows(*terminal); }, kScreenTimeout))
      << terminal->Dump();
  processes = FindProcesses(*terminal);
  ASSERT_NE(processes.zahlwerk, 0);
  ASSERT_FALSE(processes.command.empty());
}

TEST(HelperSignals, SignalThatEndsZahlwerkEndsTheHelperAndTheTerminalIsRestoredOnce) {
  const struct {
    int number;
    const char* name;
  } signals[] = {
      {SIGTERM, "TERM"}, {SIGHUP, "HUP"},   {SIGINT, "INT"},   {SIGQUIT, "QUIT"},
      {SIGUSR1, "USR1"}, {SIGALRM, "ALRM"}, {SIGPIPE, "PIPE"},
  };
  for (const Helper& helper : kHelpers) {
    for (const auto& signal : signals) {
      SCOPED_TRACE(std::string(helper.name) + " SIG" + signal.name);
      std::unique_ptr<PtyTerminal> terminal;
      Processes processes;
      ASSERT_NO_FATAL_FAILURE(
          StartHelperUnderSh(helper, "\"$0\"; echo \"ended $?\"; read line; echo \"got [$line]\"",
                             terminal, processes));

      const std::size_t before = terminal->Output().size();
      kill(processes.zahlwerk, signal.number);
      const std::string ended = "ended " + std::to_string(128 + signal.number);
      ASSERT_TRUE(terminal->WaitForTextAnywhere(ended, kScreenTimeout)) << terminal->Dump();
      for (pid_t pid : processes.command) {
        EXPECT_TRUE(WaitUntil([&] { return StateOf(pid) == 0; })) << "left running: " << pid;
      }
      // One restore: the helper's own; Zahlwerk, already cooked, adds none.
      const std::string after = terminal->Output().substr(before);
      EXPECT_EQ(Count(after, "\x1b[?1036l"), 1u) << testing::PrintToString(after);
      EXPECT_TRUE(SameModes(terminal->InitialModes(), terminal->CurrentModes()))
          << DescribeModeDifference(terminal->InitialModes(), terminal->CurrentModes());
      EXPECT_TRUE(terminal->Cursor().visible);

      terminal->Send("stty -a | head -4; echo hello\r");
      EXPECT_TRUE(
          terminal->WaitForTextAnywhere("got [stty -a | head -4; echo hello]", kScreenTimeout))
          << terminal->Dump();
      ASSERT_TRUE(terminal->WaitExit(kScreenTimeout));
    }
  }
}

// Zahlwerk killed without a word: the helper gets the parent-death signal,
// ends at once as on a hangup, and restores the terminal itself.
TEST(HelperSignals, HelperEndsWhenZahlwerkIsKilled) {
  for (const Helper& helper : kHelpers) {
    SCOPED_TRACE(helper.name);
    std::unique_ptr<PtyTerminal> terminal;
    Processes processes;
    // sh has no job control: its read fails until the helper has given the
    // terminal back, which it does as it ends. sh learns of Zahlwerk's end
    // as the helper gets its signal, so it reports the status only once it
    // reads again: written earlier, the report could land on the helper's
    // screen, still without auto-wrap, and be overwritten in the last column.
    ASSERT_NO_FATAL_FAILURE(StartHelperUnderSh(helper,
                                               "\"$0\"; status=$?; "
                                               "until read line; do sleep 0.05; done; "
                                               "echo \"ended $status\"; echo \"got [$line]\"",
                                               terminal, processes));

    EXPECT_EQ(terminal->View().PrivateMode(1049), true) << "not on the alternate screen";
    kill(processes.zahlwerk, SIGKILL);
    for (pid_t pid : processes.command) {
      // A zombie no parent reaps yet runs no more.
      EXPECT_TRUE(WaitUntil([&] { return StateOf(pid) == 0 || StateOf(pid) == 'Z'; }))
          << "still running: " << pid;
    }
    // The shell reads the terminal again: the helper gave it back.
    terminal->Send("hallo\r");
    ASSERT_TRUE(terminal->WaitForTextAnywhere("got [hallo]", kScreenTimeout)) << terminal->Dump();
    EXPECT_TRUE(terminal->WaitForTextAnywhere("ended 137", kScreenTimeout)) << terminal->Dump();
    // The helper gave Zahlwerk's screen back, as it was when the helper
    // started (blank above the menu's footer).
    EXPECT_NE(terminal->View().PrivateMode(1049), true);
    EXPECT_TRUE(terminal->WaitForTextAnywhere(kMenuStatusHint, kScreenTimeout)) << terminal->Dump();
    EXPECT_TRUE(SameModes(terminal->InitialModes(), terminal->CurrentModes()))
        << DescribeModeDifference(terminal->InitialModes(), terminal->CurrentModes());
    EXPECT_TRUE(terminal->Cursor().visible);
  }
}

// Zahlwerk dies after its fork for a helper, before the child has asked for
// the parent-death signal, which then never comes: the child sees that its
// parent is gone and ends without starting the helper. ptrace holds the new
// child right after the fork until Zahlwerk is gone.
TEST(HelperSignals, HelperIsNotStartedWhenZahlwerkDiedDuringTheFork) {
  std::unique_ptr<PtyTerminal> terminal =
      StartUnder("/bin/sh", "\"$0\"; until read line; do sleep 0.05; done");
  const pid_t zahlwerk = FindProcesses(*terminal).zahlwerk;
  ASSERT_NE(zahlwerk, 0);
  ASSERT_EQ(ptrace(PTRACE_SEIZE, zahlwerk, nullptr, PTRACE_O_TRACEFORK), 0) << std::strerror(errno);
  terminal->Send("1");
  int status = 0;
  for (;;) {
    ASSERT_EQ(waitpid(zahlwerk, &status, __WALL), zahlwerk) << std::strerror(errno);
    ASSERT_TRUE(WIFSTOPPED(status));
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_FORK << 8))) break;
    // Any other stop is a signal on its way: it goes on to Zahlwerk.
    ptrace(PTRACE_CONT, zahlwerk, nullptr, WSTOPSIG(status));
  }
  unsigned long child_pid = 0;
  ASSERT_EQ(ptrace(PTRACE_GETEVENTMSG, zahlwerk, nullptr, &child_pid), 0);
  const pid_t child = static_cast<pid_t>(child_pid);
  ASSERT_EQ(waitpid(child, &status, __WALL), child);  // its first stop, before it ran
  ASSERT_EQ(ptrace(PTRACE_DETACH, zahlwerk, nullptr, 0), 0);
  kill(zahlwerk, SIGKILL);
  ASSERT_TRUE(WaitUntil([&] { return StateOf(zahlwerk) == 0; }));  // the shell reaped it
  ASSERT_EQ(ptrace(PTRACE_DETACH, child, nullptr, 0), 0);
  // A zombie no parent reaps yet runs no more.
  const bool ended = WaitUntil([&] { return StateOf(child) == 0 || StateOf(child) == 'Z'; });
  const bool started = !ended && terminal->WaitForText(3, 1, "? ", kScreenTimeout);
  if (!ended) kill(child, SIGKILL);
  EXPECT_TRUE(ended) << (started ? "the pocket calculator runs without Zahlwerk\n" : "")
                     << terminal->Dump();
}

// bash with job control stands in for the user's shell: it reports the stop,
// then brings Zahlwerk back with `fg`.
TEST(HelperSignals, StopAndContinueReachTheHelperWhichReadsKeysAtOnceAfterwards) {
  std::unique_ptr<PtyTerminal> terminal =
      StartUnder("/bin/bash", "set -m; \"$0\"; echo \"stopped $?\"; fg; echo \"ended $?\"");
  terminal->Send("3");
  ASSERT_TRUE(terminal->WaitFor([&] { return kHelpers[0].shows(*terminal); }, kScreenTimeout))
      << terminal->Dump();
  const Processes processes = FindProcesses(*terminal);
  ASSERT_NE(processes.zahlwerk, 0);
  ASSERT_FALSE(processes.command.empty());
  const pid_t helper = processes.command.back();

  kill(processes.zahlwerk, SIGTSTP);
  // The shell's line may show only for a moment: `fg` follows at once, and
  // the helper's screen covers it again. So it is looked for in the output.
  ASSERT_TRUE(terminal->WaitFor(
      [&] { return terminal->Output().find("stopped 148") != std::string::npos; }, kScreenTimeout))
      << terminal->Dump();
  // `fg` follows at once; both were stopped, both go on.
  ASSERT_TRUE(terminal->WaitFor(
      [&] {
        return terminal->RowText(1).find("Zeilen 1-23") != std::string::npos &&
               kHelpers[0].shows(*terminal);
      },
      kScreenTimeout))
      << terminal->Dump();
  EXPECT_NE(StateOf(helper), 'T');

  // Raw again: Page Down and Esc work without Enter.
  terminal->Send("\x1b[6~");
  ASSERT_TRUE(terminal->WaitFor(
      [&] { return terminal->RowText(1).find("Zeilen 24-") != std::string::npos; }, kScreenTimeout))
      << terminal->Dump();
  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("\x1b");
  EXPECT_TRUE(terminal->WaitForTextAnywhere("ended 0", kScreenTimeout)) << terminal->Dump();
}

// Keys typed while Zahlwerk could not read them (here: stopped) are still
// in the terminal's queue when a signal ends it; the restore keeps them for
// the next reader.
TEST(HelperSignals, KeysTypedAheadReachTheNextReader) {
  std::unique_ptr<PtyTerminal> terminal =
      StartUnder("/bin/sh", "\"$0\"; echo \"ended $?\"; read line; echo \"got [$line]\"");
  const Processes processes = FindProcesses(*terminal);
  ASSERT_NE(processes.zahlwerk, 0);
  kill(processes.zahlwerk, SIGSTOP);
  ASSERT_TRUE(WaitUntil([&] { return StateOf(processes.zahlwerk) == 'T'; }));
  // Typed into raw mode, so no CR becomes a line end: a line feed ends the line.
  terminal->Send("vorab\n");
  // Both wait until it continues; SIGTERM is taken first.
  kill(processes.zahlwerk, SIGTERM);
  kill(processes.zahlwerk, SIGCONT);
  ASSERT_TRUE(terminal->WaitForTextAnywhere("ended 143", kScreenTimeout)) << terminal->Dump();
  EXPECT_TRUE(terminal->WaitForTextAnywhere("got [vorab]", kScreenTimeout)) << terminal->Dump();
}

}  // namespace
