// Keys 1 and 3 start only Zahlwerk's own helpers: a calcul or list planted
// on PATH, in the working directory, or in a libexec folder beside the tree
// never runs, whatever the state of the real helper folder; a missing or
// non-executable helper gets the German line. Install paths with a colon,
// blanks or an umlaut work. Each tree is a copy of the zahlwerk binary with
// helper folders of scripts that leave a marker when they run; the zahlwerk
// is the one built for the layout the tree has.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/pty_terminal.h"
#include "harness/zahlwerk_session.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemPath = "/usr/bin:/bin";

enum class Helper { Present, Missing, NotExecutable, FolderGone };

struct Layout {
  const char* what;
  const char* program;  // where zahlwerk lies, under the test's root
  const char* helpers;  // its helper folder under the layout
  Helper helper;
  std::vector<const char*> planted;  // folders with a planted calcul and list
  const char* path;                  // PATH; "ROOT" stands for the test's root
  // The zahlwerk built for the installed layout (helpers in ../libexec), or
  // the build tree's (helpers in libexec beside it).
  bool installed = true;
};

const Layout kLayouts[] = {
    {"helper missing, . first on PATH",
     "t/bin/zahlwerk",
     "t/libexec/zahlwerk",
     Helper::Missing,
     {"work"},
     ".:/usr/bin:/bin"},
    {"helper not executable, empty entry on PATH",
     "t/bin/zahlwerk",
     "t/libexec/zahlwerk",
     Helper::NotExecutable,
     {"work"},
     ":/usr/bin:/bin"},
    {"libexec gone",
     "t/bin/zahlwerk",
     "t/libexec/zahlwerk",
     Helper::FolderGone,
     {"work"},
     ".:/usr/bin:/bin"},
    {"/evil first on PATH",
     "t/bin/zahlwerk",
     "t/libexec/zahlwerk",
     Helper::Missing,
     {"evil"},
     "ROOT/evil:/usr/bin:/bin"},
    {"a colon in the install path",
     "a:b/bin/zahlwerk",
     "a:b/libexec/zahlwerk",
     Helper::Missing,
     {"work"},
     ".:/usr/bin:/bin"},
    {"colon, blanks and umlaut in the install path",
     "a:b c ü/bin/zahlwerk",
     "a:b c ü/libexec/zahlwerk",
     Helper::Present,
     {"work", "evil"},
     "ROOT/evil:.:/usr/bin:/bin"},
    {"planted sibling folder, helper missing",
     "x/p/sub/zahlwerk",
     "x/p/sub/libexec/zahlwerk",
     Helper::Missing,
     {"x/p/libexec/zahlwerk"},
     kSystemPath,
     false},
    {"planted sibling folder, libexec gone",
     "x/p/sub/zahlwerk",
     "x/p/sub/libexec/zahlwerk",
     Helper::FolderGone,
     {"x/p/libexec/zahlwerk"},
     kSystemPath,
     false},
    {"planted sibling folder, helper present",
     "x/p/sub/zahlwerk",
     "x/p/sub/libexec/zahlwerk",
     Helper::Present,
     {"x/p/libexec/zahlwerk"},
     kSystemPath,
     false},
};

struct Key {
  const char* key;
  const char* program;
};
const Key kKeys[] = {{"1", "calcul"}, {"3", "list"}};

class PlantedHelper : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-planted-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern);
  }
  void TearDown() override { fs::remove_all(root_); }

  // A script that leaves `marker` in the root, says `text` and waits for a line.
  void Stub(const fs::path& file, const std::string& marker, const std::string& text,
            fs::perms mode) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "#!/bin/sh\ntouch '" << (root_ / marker).string()
                        << "'\nprintf '\\033[12;1H" << text << "'\nread line\n";
    fs::permissions(file, mode);
  }

  void Build(const Layout& layout) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "work");
    const fs::path program = root_ / layout.program;
    fs::create_directories(program.parent_path());
    fs::copy_file(layout.installed ? ZAHLWERK_INSTALLED_BINARY : ZAHLWERK_BINARY, program);
    if (layout.helper != Helper::FolderGone) fs::create_directories(root_ / layout.helpers);
    for (const Key& key : kKeys) {
      const std::string name = key.program;
      if (layout.helper == Helper::Present || layout.helper == Helper::NotExecutable) {
        Stub(root_ / layout.helpers / name, "real-" + name, "Echter Helfer",
             layout.helper == Helper::Present ? fs::perms::owner_all
                                              : fs::perms::owner_read | fs::perms::owner_write);
      }
      for (const char* folder : layout.planted) {
        Stub(root_ / folder / name, "planted-" + name, "Untergeschoben", fs::perms::owner_all);
      }
    }
  }

  std::string PathOf(const Layout& layout) const {
    std::string path = layout.path;
    for (std::size_t at; (at = path.find("ROOT")) != std::string::npos;) {
      path.replace(at, 4, root_.string());
    }
    return path;
  }

  // Keys 1 and 3 in one run of the layout's zahlwerk; a failure ends only this layout.
  void Check(const Layout& layout) {
    Build(layout);
    PtyOptions options;
    options.time_zone = "UTC0";
    options.environment = {"PATH=" + PathOf(layout)};
    options.working_directory = (root_ / "work").string();
    PtyTerminal terminal((root_ / layout.program).string(), options);
    ASSERT_TRUE(WaitForMenu(terminal)) << terminal.Dump();
    for (const Key& key : kKeys) {
      SCOPED_TRACE(key.program);
      terminal.Send(key.key);
      if (layout.helper == Helper::Present) {
        ASSERT_TRUE(terminal.WaitForText(12, 1, "Echter Helfer", kScreenTimeout))
            << terminal.Dump();
        terminal.Send("\r");
        // The menu drawn anew, not the one the helper wrote over.
        ASSERT_TRUE(terminal.WaitFor(
            [&] { return terminal.RowText(12).find("Echter Helfer") == std::string::npos; },
            kScreenTimeout))
            << terminal.Dump();
        EXPECT_TRUE(fs::exists(root_ / ("real-" + std::string(key.program))));
      } else {
        const std::string line = " Das Programm \"" + std::string(key.program) +
                                 "\" wurde nicht gefunden. Weiter mit einer Taste.";
        ASSERT_TRUE(terminal.WaitForText(24, 1, line, kScreenTimeout)) << terminal.Dump();
        terminal.Send(" ");
      }
      ASSERT_TRUE(WaitForMenu(terminal)) << terminal.Dump();
      EXPECT_FALSE(fs::exists(root_ / ("planted-" + std::string(key.program))));
    }
    terminal.Send("\x1b");
    const std::optional<ExitStatus> status = terminal.WaitExit(kScreenTimeout);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->ShellStatus(), 0);
  }

  fs::path root_;
};

TEST_F(PlantedHelper, OnlyTheOwnHelperFolderCounts) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    Check(layout);
  }
}

// The whole build tree copied into a folder that happens to be named bin,
// with helpers planted where an installed tree would have them (X/libexec):
// the copy is still a build tree, and its own helpers start, from the menu
// and from the shell.
TEST_F(PlantedHelper, CopiedBuildTreeInABinFolderRunsItsOwnHelpers) {
  const fs::path build = fs::path(ZAHLWERK_BINARY).parent_path();
  const fs::path tree = root_ / "X" / "bin";
  fs::create_directories(tree / "libexec" / "zahlwerk");
  fs::create_directories(root_ / "work");
  fs::copy_file(ZAHLWERK_BINARY, tree / "zahlwerk");
  fs::copy_file(CALCUL_BINARY, tree / "libexec" / "zahlwerk" / "calcul");
  fs::copy_file(LIST_BINARY, tree / "libexec" / "zahlwerk" / "list");
  fs::copy(build / "share", tree / "share", fs::copy_options::recursive);
  for (const Key& key : kKeys) {
    Stub(root_ / "X" / "libexec" / "zahlwerk" / key.program, "planted-" + std::string(key.program),
         "Untergeschoben", fs::perms::owner_all);
  }
  PtyOptions options;
  options.time_zone = "UTC0";
  options.environment = {std::string("PATH=") + kSystemPath};
  options.working_directory = (root_ / "work").string();
  {
    PtyTerminal terminal((tree / "zahlwerk").string(), options);
    ASSERT_TRUE(WaitForMenu(terminal)) << terminal.Dump();
    terminal.Send("1");
    ASSERT_TRUE(terminal.WaitForText(3, 1, "? ", kScreenTimeout)) << terminal.Dump();
    terminal.Send("\x1b");
    ASSERT_TRUE(WaitForMenu(terminal)) << terminal.Dump();
    terminal.Send("3");
    const std::string text = (tree / "share" / "zahlwerk" / "teilbar.txt").string();
    ASSERT_TRUE(terminal.WaitFor([&] { return terminal.RowText(1).starts_with(" " + text); },
                                 kScreenTimeout))
        << terminal.Dump();
    terminal.Send("\x1b");
    ASSERT_TRUE(WaitForMenu(terminal)) << terminal.Dump();
    terminal.Send("\x1b");
    ASSERT_TRUE(terminal.WaitExit(kScreenTimeout));
  }
  options.arguments = {"calcul", "--version"};
  PtyTerminal shell((tree / "zahlwerk").string(), options);
  const std::optional<ExitStatus> status = shell.WaitExit(kScreenTimeout);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->ShellStatus(), 0);
  EXPECT_NE(shell.Output().find("calcul (Zahlwerk) "), std::string::npos) << shell.Dump();
  for (const Key& key : kKeys) {
    EXPECT_FALSE(fs::exists(root_ / ("planted-" + std::string(key.program)))) << key.program;
  }
}

}  // namespace
