// The command line of the real binary: which stream each answer goes to,
// its text and the exit status. Runs without a terminal, so a run that
// gets past the arguments stops at the terminal check.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

// Starts the built program once for each row of a table of argument lists and compares its stdout,
// stderr and exit status exactly. RunZahlwerk spawns the child with a pipe on each output stream,
// drains stdout and then stderr through ReadAll, reaps the child and returns all three in an
// Outcome. The parent has to close its own write ends before reading, or the reads would never see
// end of file.
extern char** environ;

namespace {

struct Outcome {
  std::string out;
  std::string err;
  // Stays -1 when a pipe or the spawn fails; no case expects -1, so such a run cannot pass on
  // empty output.
  int status = -1;
};

// A read broken off by a signal is repeated; another error ends the loop with the text so far.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// Runs the binary with stdin from /dev/null and both output streams caught.
Outcome RunZahlwerk(const std::vector<std::string>& arguments) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  // The actions run in the order they were added, so the pipe ends are closed after their
  // duplication onto stdout and stderr.
  for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);

  std::vector<std::string> texts = {ZAHLWERK_BINARY};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  Outcome run;
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, ZAHLWERK_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  if (spawned == 0) {
    // The answers are a few lines: they fit into the pipes while the other is read.
    run.out = ReadAll(out[0]);
    run.err = ReadAll(err[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal is reported as a shell would: signal 11 gives 139, apart from the 0, 1 and
    // 2 the cases expect.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  close(out[0]);
  close(err[0]);
  return run;
}

constexpr const char* kUsage =
    "Usage: zahlwerk [-h | --help | -V | --version]\n"
    "A full-screen mathematics tool for the text terminal (80 x 25, UTF-8).\n"
    "Keys in the main menu: 1-9 choose a function, e/d switch the language, Esc ends.\n";

TEST(ArgumentsTest, EachArgumentListGetsItsAnswerOnItsStreamAndStatus) {
  const std::string usage = kUsage;
  const std::string no_terminal = "zahlwerk: standard input and output must be a terminal\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
  };
  // The first deciding argument settles the answer: --help before --bogus prints the usage with 0,
  // the other order gives 2. "--" ends the options, so a --help after it is a stray operand; alone
  // it leaves nothing to refuse and the run reaches the terminal check with 1.
  const Case cases[] = {
      {{"--help"}, usage, "", 0},
      {{"-h"}, usage, "", 0},
      {{"--version"}, "Zahlwerk 1.0\n", "", 0},
      {{"-V"}, "Zahlwerk 1.0\n", "", 0},
      {{"--help", "--bogus"}, usage, "", 0},
      {{"-V", "extra"}, "Zahlwerk 1.0\n", "", 0},
      {{"--bogus"}, "", "zahlwerk: unknown option '--bogus'\n" + usage, 2},
      {{"-x"}, "", "zahlwerk: unknown option '-x'\n" + usage, 2},
      {{"-hV"}, "", "zahlwerk: unknown option '-hV'\n" + usage, 2},
      {{"--bogus", "--help"}, "", "zahlwerk: unknown option '--bogus'\n" + usage, 2},
      {{"calcul.txt"}, "", "zahlwerk: unexpected argument 'calcul.txt'\n" + usage, 2},
      {{"-"}, "", "zahlwerk: unexpected argument '-'\n" + usage, 2},
      {{"--", "--help"}, "", "zahlwerk: unexpected argument '--help'\n" + usage, 2},
      {{""}, "", "zahlwerk: unexpected argument ''\n" + usage, 2},
      {{}, "", no_terminal, 1},
      {{"--"}, "", no_terminal, 1},
  };
  for (const Case& c : cases) {
    std::string trace = "zahlwerk";
    for (const std::string& argument : c.arguments) trace += " '" + argument + "'";
    SCOPED_TRACE(trace);
    const Outcome run = RunZahlwerk(c.arguments);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

}  // namespace
