// The search path of the commands the program runs: a folder appended to
// PATH, the system default for an unset or empty PATH, and the user's own
// programs of the same name winning.
#include "console/terminal/search_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/terminal/shell_command.h"

namespace {

namespace fs = std::filesystem;

TEST(SearchPath, FolderGoesLastAndAnEmptyPathStartsFromTheDefault) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"/usr/bin:/bin", "/usr/bin:/bin:/opt/zw"},
      {"/home/u/bin", "/home/u/bin:/opt/zw"},
      {nullptr, "/def/bin:/def2:/opt/zw"},
      {"", "/def/bin:/def2:/opt/zw"},
      // The user's own empty entry (the working directory) stays theirs.
      {"/usr/bin:", "/usr/bin::/opt/zw"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SearchPathWith(c.path, "/opt/zw", "/def/bin:/def2"), c.expected)
        << (c.path ? c.path : "(unset)");
  }
}

TEST(SearchPath, SystemDefaultHasNoEmptyEntry) {
  const std::string path = DefaultSearchPath();
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.front(), ':');
  EXPECT_NE(path.back(), ':');
  EXPECT_EQ(path.find("::"), std::string::npos) << path;
}

TEST(SearchPath, ExecutableFolderHoldsThisTest) {
  const std::optional<std::string> folder = ExecutableFolder();
  ASSERT_TRUE(folder);
  EXPECT_TRUE(fs::path(*folder).is_absolute());
  EXPECT_TRUE(fs::exists(fs::path(*folder) / "console_terminal_search_path_test")) << *folder;
}

// Two folders with a program `zwtool` each; only `own` is on PATH at first.
class AppendedFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-path-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    for (const char* name : {"own", "helpers"}) {
      fs::create_directory(dir_ / name);
      const fs::path tool = dir_ / name / "zwtool";
      std::ofstream(tool) << "#!/bin/sh\necho " << name << " > \"" << (dir_ / "ran").string()
                          << "\"\n";
      fs::permissions(tool, fs::perms::owner_all);
    }
    if (const char* path = getenv("PATH")) saved_path_ = path;
  }
  void TearDown() override {
    if (saved_path_) {
      setenv("PATH", saved_path_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
    fs::remove_all(dir_);
  }
  std::string Ran() const {
    std::string text;
    std::ifstream(dir_ / "ran") >> text;
    return text;
  }

  fs::path dir_;
  std::optional<std::string> saved_path_;
};

TEST_F(AppendedFolder, UsersProgramWinsAndTheHelperFillsIn) {
  setenv("PATH", ((dir_ / "own").string() + ":/usr/bin:/bin").c_str(), 1);
  AppendToSearchPath((dir_ / "helpers").string());
  EXPECT_EQ(getenv("PATH"),
            (dir_ / "own").string() + ":/usr/bin:/bin:" + (dir_ / "helpers").string());
  RunShellCommand("zwtool");
  EXPECT_EQ(Ran(), "own");

  fs::remove(dir_ / "own" / "zwtool");
  RunShellCommand("zwtool");
  EXPECT_EQ(Ran(), "helpers");
}

TEST_F(AppendedFolder, EmptyPathNeverSearchesTheWorkingDirectory) {
  // A program of the name in the working directory must not be found.
  const fs::path before = fs::current_path();
  fs::current_path(dir_ / "own");
  setenv("PATH", "", 1);
  AppendToSearchPath((dir_ / "helpers").string());
  RunShellCommand("zwtool");
  fs::current_path(before);
  EXPECT_EQ(Ran(), "helpers");
  EXPECT_EQ(std::string(getenv("PATH")), DefaultSearchPath() + ":" + (dir_ / "helpers").string());
}

}  // namespace
