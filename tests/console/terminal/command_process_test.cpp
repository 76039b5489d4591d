// The real program runner: a program by its path with its arguments as a
// list (no shell between), its end or its failure to start told apart, and
// INT sent to the caller passed on; plus the length limit of Console::RunCommand.
#include "console/terminal/command_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/fatal_error.h"
#include "console/terminal/executable_folder.h"
#include "support/screen_dump.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory for one test; its programs lie in a folder whose name
// holds a colon, blanks and an umlaut, as an install path may.
class CommandProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    programs_ = dir_ / "a:b c ü";
    fs::create_directory(programs_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Program(const std::string& name, const std::string& text, fs::perms mode) {
    const fs::path file = programs_ / name;
    std::ofstream(file) << text;
    fs::permissions(file, mode);
    return file.string();
  }
  std::string Script(const std::string& name, const std::string& body) {
    return Program(name, "#!/bin/sh\n" + body + "\n", fs::perms::owner_all);
  }
  std::string Contents(const std::string& name) const {
    std::ifstream file(dir_ / name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  fs::path dir_;
  fs::path programs_;
};

TEST_F(CommandProcessTest, ArgumentsReachTheProgramAsTheyStandAndItsStatusComesBack) {
  const std::string out = (dir_ / "args").string();
  const std::string path =
      Script("zeige", "printf '[%s]\\n' \"$0\" \"$@\" > '" + out + "'; exit 3");
  // Words a shell would expand, split or run: here plain arguments.
  const ProgramRun run = RunProgramAndWait(path, {"zeige", "a b", "$HOME", ";echo x", "*", ""});
  EXPECT_EQ(run.status, ProgramRun::Status::Ran);
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_EQ(Contents("args"), "[" + path + "]\n[a b]\n[$HOME]\n[;echo x]\n[*]\n[]\n");

  const ProgramRun killed = RunProgramAndWait(Script("weg", "kill -TERM $$"), {"weg"});
  EXPECT_EQ(killed.status, ProgramRun::Status::Ran);
  EXPECT_EQ(killed.exit_status, std::nullopt);
}

TEST_F(CommandProcessTest, WhatCannotBeExecutedIsNotFoundOrNotStartedWithTheReason) {
  struct Case {
    std::string path;
    ProgramRun::Status status;
    int error;
  };
  const Case cases[] = {
      {(programs_ / "fehlt").string(), ProgramRun::Status::NotFound, ENOENT},
      {Program("nicht-ausfuehrbar", "#!/bin/sh\n", fs::perms::owner_read),
       ProgramRun::Status::NotFound, EACCES},
      {programs_.string(), ProgramRun::Status::NotFound, EACCES},
      {(programs_ / "fehlt" / "x").string(), ProgramRun::Status::NotFound, ENOENT},
      // Executable, but in no format the system runs (no shell tries it as a script).
      {Program("kaputt",
               "\x7f"
               "ELF kaputt",
               fs::perms::owner_all),
       ProgramRun::Status::NotStarted, ENOEXEC},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgramAndWait(c.path, {"x"});
    EXPECT_EQ(run.status, c.status) << c.path;
    EXPECT_EQ(run.error, c.error) << c.path << ": " << std::strerror(run.error);
    EXPECT_EQ(run.exit_status, std::nullopt) << c.path;
  }
}

// The caller is this test; INT sent to it while the program runs reaches the
// program instead, and the caller learns that it has to end.
TEST_F(CommandProcessTest, InterruptSentToTheCallerIsPassedOnToTheProgram) {
  for (int signal_number : {SIGINT, SIGQUIT}) {
    const std::string path =
        Script("warte", "kill -" + std::to_string(signal_number) +
                            " $PPID; sleep 5; echo survived > '" + (dir_ / "f").string() + "'");
    CommandEnding ending;
    const ProgramRun run = RunProgramAndWait(path, {"warte"}, -1, &ending);
    EXPECT_EQ(run.status, ProgramRun::Status::Ran);
    EXPECT_EQ(ending.signal, signal_number);
    EXPECT_EQ(run.exit_status, std::nullopt);
    EXPECT_FALSE(fs::exists(dir_ / "f"));
  }
}

TEST(ExecutableFolder, HoldsThisTest) {
  const std::optional<std::string> folder = ExecutableFolder();
  ASSERT_TRUE(folder);
  EXPECT_TRUE(fs::path(*folder).is_absolute());
  EXPECT_TRUE(fs::exists(fs::path(*folder) / "console_terminal_command_process_test")) << *folder;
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

}  // namespace
