// The real command runner: /bin/sh -c with the caller's environment, waited
// for as system(3) does, and the length limit of Console::RunCommand.
#include "console/terminal/shell_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "support/screen_dump.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory for one test, named to the shell as $ZW_TEST_DIR.
class ShellCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-shell-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    setenv("ZW_TEST_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ZW_TEST_DIR");
    fs::remove_all(dir_);
  }

  std::string Contents(const std::string& name) const {
    std::ifstream file(dir_ / name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& name) const { return fs::exists(dir_ / name); }

  fs::path dir_;
};

// Everything written to fd 2 while it lives, for the shell's own messages.
class CapturedStderr {
 public:
  explicit CapturedStderr(const fs::path& file) : file_(file) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    std::FILE* sink = std::fopen(file_.c_str(), "w");
    dup2(fileno(sink), STDERR_FILENO);
    std::fclose(sink);
  }
  ~CapturedStderr() { Restore(); }
  CapturedStderr(const CapturedStderr&) = delete;
  CapturedStderr& operator=(const CapturedStderr&) = delete;

  std::string Text() {
    Restore();
    std::ifstream file(file_);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

  fs::path file_;
  int saved_ = -1;
};

// What the test's own SIGINT and SIGQUIT handler saw; a handler can reach
// nothing else.
volatile sig_atomic_t interrupts_seen = 0;
void CountInterrupt(int) {
  interrupts_seen = interrupts_seen + 1;
}

}  // namespace

TEST_F(ShellCommandTest, TheWholeLineRunsInTheShellAndIsWaitedFor) {
  // A pipe, && and a variable of this process: the text goes to sh unchanged,
  // with the environment; the file is complete as soon as the call returns.
  const auto status = RunShellCommand(
      "sleep 0.2 && cd \"$ZW_TEST_DIR\" && echo 'one two' | tr ' ' _ > out.txt && echo end >> "
      "out.txt");
  EXPECT_EQ(status, CommandOutcome::Status::Ran);
  EXPECT_EQ(Contents("out.txt"), "one_two\nend\n");
}

TEST_F(ShellCommandTest, FailingAndUnknownCommandsAreRunAndTellTheShellsStatus) {
  struct Case {
    const char* command;
    std::vector<std::string> messages;  // parts of what the shell writes to stderr
    std::optional<int> exit_status;     // none: the shell was killed
  };
  const Case cases[] = {{"echo before >&2; exit 3", {"before"}, 3},
                        {"zw_no_such_command_here", {"zw_no_such_command_here", "not found"}, 127},
                        {"echo x > \"$ZW_TEST_DIR/plain\"; \"$ZW_TEST_DIR/plain\"", {"plain"}, 126},
                        {"kill -TERM $$", {}, std::nullopt}};
  for (const Case& c : cases) {
    CapturedStderr captured(dir_ / "stderr.txt");
    std::optional<int> exit_status;
    EXPECT_EQ(RunShellCommand(c.command, &exit_status), CommandOutcome::Status::Ran) << c.command;
    EXPECT_EQ(exit_status, c.exit_status) << c.command;
    const std::string text = captured.Text();
    for (const std::string& message : c.messages) {
      EXPECT_NE(text.find(message), std::string::npos) << c.command << ": " << text;
    }
  }
}

TEST_F(ShellCommandTest, CallerIgnoresInterruptsOnlyWhileTheCommandRuns) {
  struct sigaction counting = {};
  struct sigaction saved_int = {};
  struct sigaction saved_quit = {};
  counting.sa_handler = CountInterrupt;
  sigemptyset(&counting.sa_mask);
  sigaction(SIGINT, &counting, &saved_int);
  sigaction(SIGQUIT, &counting, &saved_quit);
  interrupts_seen = 0;

  // The shell's parent is this process.
  EXPECT_EQ(RunShellCommand("kill -INT $PPID; kill -QUIT $PPID; echo done > \"$ZW_TEST_DIR/f\""),
            CommandOutcome::Status::Ran);
  EXPECT_EQ(Contents("f"), "done\n");
  EXPECT_EQ(interrupts_seen, 0);

  // Afterwards the handlers are the caller's again.
  raise(SIGINT);
  raise(SIGQUIT);
  EXPECT_EQ(interrupts_seen, 2);
  sigaction(SIGINT, &saved_int, nullptr);
  sigaction(SIGQUIT, &saved_quit, nullptr);
}

TEST_F(ShellCommandTest, CommandGetsDefaultInterruptsAndAnEmptySignalMask) {
  // SIGINT blocked here and ignored by the runner: the command must get
  // neither, so the interrupt ends the shell before it writes.
  sigset_t interrupt, saved_mask;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_BLOCK, &interrupt, &saved_mask);
  EXPECT_EQ(RunShellCommand("kill -INT $$; echo survived > \"$ZW_TEST_DIR/f\""),
            CommandOutcome::Status::Ran);
  sigprocmask(SIG_SETMASK, &saved_mask, nullptr);
  EXPECT_FALSE(Exists("f")) << Contents("f");
}

TEST(ConsoleRunCommandTest, OverlongCommandIsAnIllegalFunctionCall) {
  HeadlessConsole h;
  // 124 characters of code page 437 are accepted, though longer in UTF-8.
  const std::string longest = std::string(123, 'x') + "\x84";
  EXPECT_NO_THROW(h.console.RunCommand(longest));
  ASSERT_EQ(h.platform.Commands(), std::vector<std::string>{std::string(123, 'x') + "ä"});
  try {
    h.console.RunCommand(std::string(125, 'x'));
    ADD_FAILURE() << "125 characters were accepted";
  } catch (const FatalErrorRaised& error) {
    EXPECT_STREQ(error.what(), "Illegal function call");
  }
  EXPECT_EQ(h.platform.Commands().size(), 1u);
}
