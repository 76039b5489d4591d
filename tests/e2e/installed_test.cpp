// Zahlwerk as a user gets it: installed into a fresh prefix, started from an
// empty working directory with a PATH that holds no build folder. Keys 2
// and 3 show the texts in list, a calcul planted earlier on PATH or in the
// working directory never runs, and a missing helper gets its German line. The build tree works
// alike.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "harness/pty_terminal.h"
#include "harness/zahlwerk_session.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemPath = "/usr/bin:/bin";
constexpr const char* kHintRow1 =
    " --------- Nenner immer mit Nachkommastellen eingeben, z.B. 3.0 statt 3 -------";

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The rows the viewer's first page shows for the text's first lines, as
// far as they are plain: shorter than 81 columns and without tabs (the
// layout itself is tested headless).
std::vector<std::string> PlainFirstRows(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> rows;
  for (std::string line; rows.size() < 23 && std::getline(in, line);) {
    const auto columns =
        std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    if (columns > 80 || line.find('\t') != std::string::npos) break;
    rows.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  }
  return rows;
}

class InstalledTree : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-installed-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern);
    prefix_ = root_ / "prefix";
    fs::create_directory(root_ / "work");
    const std::string install = std::string("'") + ZAHLWERK_CMAKE + "' --install '" +
                                ZAHLWERK_BUILD_DIR + "' --prefix '" + prefix_.string() + "' >'" +
                                (root_ / "install.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << FirstLine(root_ / "install.log");
    ASSERT_TRUE(fs::exists(prefix_ / "bin" / "zahlwerk"));
  }
  void TearDown() override { fs::remove_all(root_); }

  std::unique_ptr<PtyTerminal> Start(const std::string& path) {
    PtyOptions options;
    options.time_zone = "UTC0";
    options.environment = {"PATH=" + path};
    options.working_directory = (root_ / "work").string();
    auto terminal = std::make_unique<PtyTerminal>((prefix_ / "bin" / "zahlwerk").string(), options);
    EXPECT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
    return terminal;
  }

  // Key 2 or 3: the text's first page under list's title bar, Esc back.
  void ShowsText(const char* key, const std::string& name) {
    const fs::path source = fs::path(ZAHLWERK_SOURCE_DIR) / "data" / name;
    if (!fs::exists(source)) GTEST_SKIP() << name << " is not part of this tree";
    ASSERT_TRUE(fs::exists(prefix_ / "share" / "zahlwerk" / name));
    std::unique_ptr<PtyTerminal> terminal = Start(kSystemPath);
    terminal->Send(key);
    std::string first = FirstLine(source).substr(0, 40);
    first = first.substr(0, first.find('\t'));
    // The whole page: its first text row and the footer (a frame may arrive in pieces).
    ASSERT_TRUE(terminal->WaitFor(
        [&] {
          return terminal->RowText(2).starts_with(first) &&
                 terminal->RowText(25).find("Beenden: Esc") != std::string::npos;
        },
        kScreenTimeout))
        << terminal->Dump();
    const std::vector<std::string> rows = PlainFirstRows(source);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(terminal->RowText(2 + static_cast<int>(i)), rows[i]) << "row " << 2 + i;
    }
    // The text by its full path in the data folder.
    const std::string path = (prefix_ / "share" / "zahlwerk" / name).string();
    EXPECT_EQ(terminal->Text(1, 1, 1 + static_cast<int>(path.size())), " " + path);
    EXPECT_EQ(terminal->View().ColourRuns(1), "15/1 x80");
    terminal->Send("\x1b");
    ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
    EXPECT_EQ(terminal->RowText(5), "  (3)  Teilbarkeitsregeln");
    terminal->Send("\x1b");
    const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->ShellStatus(), 0);
  }

  fs::path root_;
  fs::path prefix_;
};

TEST_F(InstalledTree, Key3ShowsTheRulesOfDivisibility) {
  ShowsText("3", "teilbar.txt");
}

TEST_F(InstalledTree, Key2ShowsThePocketCalculatorsDescription) {
  ShowsText("2", "calcul.txt");
}

// Keys 2 and 3 show Zahlwerk's own texts only: with teilbar.txt gone from
// the data folder, one of that name in the working directory is not shown.
TEST_F(InstalledTree, Key3WithItsTextMissingShowsNoTextFromTheWorkingDirectory) {
  ASSERT_TRUE(fs::remove(prefix_ / "share" / "zahlwerk" / "teilbar.txt"));
  std::ofstream(root_ / "work" / "teilbar.txt") << "Untergeschobener Text\n";
  std::unique_ptr<PtyTerminal> terminal = Start(kSystemPath);
  terminal->Send("3");
  ASSERT_TRUE(terminal->WaitForTextAnywhere("teilbar.txt\" wurde nicht gefunden.", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->Dump().find("Untergeschoben"), std::string::npos) << terminal->Dump();
  terminal->Send(" ");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("\x1b");
  ASSERT_TRUE(terminal->WaitExit(kScreenTimeout));
}

TEST_F(InstalledTree, Key1RunsThePocketCalculatorAndEscBringsTheMenuBack) {
  ASSERT_TRUE(fs::exists(prefix_ / "libexec" / "zahlwerk" / "calcul"));
  std::unique_ptr<PtyTerminal> terminal = Start(kSystemPath);
  terminal->Send("1");
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(1), kHintRow1);
  EXPECT_EQ(terminal->Text(25, 22, 17), kMenuStatusHint);
  terminal->Send("3/4\r");
  ASSERT_TRUE(terminal->WaitForText(4, 1, "  .75 ", kScreenTimeout)) << terminal->Dump();
  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(21), "   Wähle gewünschte Funktion (1) bis (8)");
  EXPECT_EQ(terminal->Text(25, 17, 17), kMenuStatusHint);
  terminal->Send("\x1b");
  const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->ShellStatus(), 0);
}

// A "calcul" planted earlier on PATH or in the working directory (through
// "." or an empty entry) never runs: key 1 starts Zahlwerk's own.
TEST_F(InstalledTree, PlantedCalculIsNotRun) {
  fs::create_directory(root_ / "stubs");
  for (const fs::path& folder : {root_ / "stubs", root_ / "work"}) {
    const fs::path stub = folder / "calcul";
    std::ofstream(stub) << "#!/bin/sh\ntouch '" << (root_ / "planted-ran").string()
                        << "'\nprintf '\\033[12;1HStub-Rechner'\nread line\n";
    fs::permissions(stub, fs::perms::owner_all);
  }
  for (const std::string& path :
       {(root_ / "stubs").string() + ":" + kSystemPath, std::string(".:") + kSystemPath,
        std::string(":") + kSystemPath}) {
    SCOPED_TRACE(path);
    std::unique_ptr<PtyTerminal> terminal = Start(path);
    terminal->Send("1");
    ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
    EXPECT_EQ(terminal->RowText(1), kHintRow1);
    EXPECT_FALSE(fs::exists(root_ / "planted-ran"));
    terminal->Send("\x1b");
    ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
    terminal->Send("\x1b");
    ASSERT_TRUE(terminal->WaitExit(kScreenTimeout));
  }
}

TEST_F(InstalledTree, MissingHelpersAreNamedAndWaitForAKey) {
  fs::remove_all(prefix_ / "libexec" / "zahlwerk");
  std::unique_ptr<PtyTerminal> terminal = Start(kSystemPath);
  struct Case {
    const char* key;
    const char* line;
  };
  for (const Case& c :
       {Case{"1", " Das Programm \"calcul\" wurde nicht gefunden. Weiter mit einer Taste."},
        Case{"3", " Das Programm \"list\" wurde nicht gefunden. Weiter mit einer Taste."}}) {
    const std::string title = terminal->RowText(1);
    terminal->Send(c.key);
    ASSERT_TRUE(terminal->WaitForText(24, 1, c.line, kScreenTimeout)) << terminal->Dump();
    EXPECT_EQ(terminal->View().ColourRuns(24), "15/2 x80");
    // No shell complained over the screen: nothing scrolled.
    EXPECT_EQ(terminal->RowText(1), std::string(c.key) == "1" ? kHintRow1 : title);
    EXPECT_EQ(terminal->RowText(23), "");
    // It stays until a key comes.
    EXPECT_FALSE(terminal->WaitFor([&] { return terminal->RowText(24) != c.line; },
                                   std::chrono::milliseconds(600)));
    terminal->Send(" ");
    ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
    EXPECT_TRUE(terminal->WaitFor([&] { return terminal->RowText(24).empty(); }, kScreenTimeout))
        << terminal->Dump();
  }
}

// From the shell: `zahlwerk list FILE` and `zahlwerk calcul` are the
// helpers themselves, started from the installed helper folder.
TEST_F(InstalledTree, FromTheShellZahlwerkStartsItsHelpers) {
  const auto start = [&](std::vector<std::string> arguments) {
    PtyOptions options;
    options.time_zone = "UTC0";
    options.environment = {std::string("PATH=") + kSystemPath};
    options.working_directory = (root_ / "work").string();
    options.arguments = std::move(arguments);
    return std::make_unique<PtyTerminal>((prefix_ / "bin" / "zahlwerk").string(), options);
  };
  std::unique_ptr<PtyTerminal> list = start({"list", "teilbar.txt"});
  ASSERT_TRUE(
      list->WaitFor([&] { return list->RowText(1).starts_with(" teilbar.txt"); }, kScreenTimeout))
      << list->Dump();
  list->Send("\x1b");
  std::optional<ExitStatus> status = list->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->ShellStatus(), 0);

  std::unique_ptr<PtyTerminal> calcul = start({"calcul"});
  ASSERT_TRUE(calcul->WaitForText(3, 1, "? ", kScreenTimeout)) << calcul->Dump();
  calcul->Send("3/4\r");
  ASSERT_TRUE(calcul->WaitForText(4, 1, "  .75 ", kScreenTimeout)) << calcul->Dump();
  calcul->Send("\x1b");
  status = calcul->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->ShellStatus(), 0);
}

// The build tree as `make run` starts it: helpers and texts beside the binary.
TEST(BuildTree, Key3FindsListAndItsText) {
  PtyOptions options;
  options.time_zone = "UTC0";
  options.environment = {std::string("PATH=") + kSystemPath};
  options.working_directory = fs::temp_directory_path().string();
  PtyTerminal terminal(ZAHLWERK_BINARY, options);
  ASSERT_TRUE(WaitForMenu(terminal)) << terminal.Dump();
  terminal.Send("3");
  const std::string first =
      FirstLine(fs::path(ZAHLWERK_SOURCE_DIR) / "data" / "teilbar.txt").substr(0, 40);
  ASSERT_TRUE(
      terminal.WaitFor([&] { return terminal.RowText(2).starts_with(first); }, kScreenTimeout))
      << terminal.Dump();
  terminal.Send("\x1b");
  ASSERT_TRUE(WaitForMenu(terminal)) << terminal.Dump();
}

}  // namespace
