// The search path of the commands the program runs: its own folder in
// front of PATH, the system default for an unset or empty PATH, the
// program's own helpers winning over namesakes, and the lookup that tells a
// missing program before any shell starts.
#include "console/terminal/search_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/terminal/shell_command.h"

namespace {

namespace fs = std::filesystem;

TEST(SearchPath, FolderGoesFirstAndAnEmptyPathStartsFromTheDefault) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"/usr/bin:/bin", "/opt/zw:/usr/bin:/bin"},
      {"/home/u/bin", "/opt/zw:/home/u/bin"},
      {nullptr, "/opt/zw:/def/bin:/def2"},
      {"", "/opt/zw:/def/bin:/def2"},
      // The working directory, as "." or an empty entry, only after the folder.
      {".:/usr/bin:/bin", "/opt/zw:.:/usr/bin:/bin"},
      {":/usr/bin", "/opt/zw::/usr/bin"},
      {"/usr/bin:", "/opt/zw:/usr/bin:"},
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
class PrependedFolder : public testing::Test {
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

TEST_F(PrependedFolder, HelperWinsOverANamesakeEarlierOnPath) {
  setenv("PATH", ((dir_ / "own").string() + ":/usr/bin:/bin").c_str(), 1);
  PrependToSearchPath((dir_ / "helpers").string());
  EXPECT_EQ(getenv("PATH"),
            (dir_ / "helpers").string() + ":" + (dir_ / "own").string() + ":/usr/bin:/bin");
  RunShellCommand("zwtool");
  EXPECT_EQ(Ran(), "helpers");
}

TEST_F(PrependedFolder, DotInPathDoesNotReachTheWorkingDirectoryFirst) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_ / "own");
  setenv("PATH", ".:/usr/bin:/bin", 1);
  PrependToSearchPath((dir_ / "helpers").string());
  RunShellCommand("zwtool");
  fs::current_path(before);
  EXPECT_EQ(Ran(), "helpers");
}

TEST_F(PrependedFolder, ProgramIsFoundOnlyWhereTheShellWouldRunIt) {
  const std::string own = (dir_ / "own").string();
  std::ofstream(dir_ / "own" / "plain") << "not executable\n";
  fs::create_directory(dir_ / "own" / "folder");
  fs::permissions(dir_ / "own" / "folder", fs::perms::owner_all);
  struct Case {
    std::string program;
    std::string path;
    bool found;
  };
  const Case cases[] = {
      {"zwtool", own, true},
      {"zwtool", "/nowhere:" + own, true},
      {"zwtool", "/usr/bin:/bin", false},
      {"plain", own, false},   // not executable
      {"folder", own, false},  // a folder, not a program
      {own + "/zwtool", "/nowhere", true},
      {own + "/missing", own, false},
      {"sh", "", true},  // an empty PATH means the system default
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoundOnSearchPath(c.program, c.path.c_str()), c.found)
        << c.program << " in " << c.path;
  }
  EXPECT_EQ(ProgramOfCommand("  list calcul.txt"), "list");
  EXPECT_EQ(ProgramOfCommand("calcul"), "calcul");
}

TEST_F(PrependedFolder, EmptyPathNeverSearchesTheWorkingDirectory) {
  // A program of the name in the working directory must not be found.
  const fs::path before = fs::current_path();
  fs::current_path(dir_ / "own");
  setenv("PATH", "", 1);
  PrependToSearchPath((dir_ / "helpers").string());
  RunShellCommand("zwtool");
  fs::current_path(before);
  EXPECT_EQ(Ran(), "helpers");
  EXPECT_EQ(std::string(getenv("PATH")), (dir_ / "helpers").string() + ":" + DefaultSearchPath());
}

}  // namespace
