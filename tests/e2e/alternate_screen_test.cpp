// list shows on the terminal's alternate screen: the shell's screen is back
// as it was however list ends, and the wheel (sent as cursor keys there)
// scrolls the text instead of the terminal's history.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "harness/zahlwerk_session.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kShellLine = "Zeile der Schale";

class AlternateScreen : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-alternate-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::ofstream file(dir_ / "zeilen.txt", std::ios::binary);
    for (int i = 1; i <= 60; ++i) file << "Zeile " << i << '\n';
  }
  void TearDown() override { fs::remove_all(dir_); }

  // list under sh, after a line of the shell's own; sh reports list's status
  // and reads a line, so the terminal stays open for the checks.
  std::unique_ptr<PtyTerminal> StartList() const {
    PtyOptions options;
    options.time_zone = "UTC0";
    options.working_directory = dir_.string();
    options.arguments = {
        "-c",
        "echo '" + std::string(kShellLine) + "'; \"$0\" ./zeilen.txt; echo \"ended $?\"; read line",
        LIST_BINARY};
    return std::make_unique<PtyTerminal>("/bin/sh", options);
  }

  static bool ShowsLines(PtyTerminal& terminal, std::string_view lines) {
    return terminal.RowText(1).find(lines) != std::string::npos;
  }

  fs::path dir_;
};

TEST_F(AlternateScreen, ListGivesTheShellsScreenBackOnEscAndOnASignal) {
  const struct {
    const char* how;
    int signal;  // 0: Esc
    int status;
  } endings[] = {{"Esc", 0, 0}, {"SIGTERM", SIGTERM, 128 + SIGTERM}};
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.how);
    std::unique_ptr<PtyTerminal> terminal = StartList();
    ASSERT_TRUE(
        terminal->WaitFor([&] { return ShowsLines(*terminal, "Zeilen 1-23"); }, kScreenTimeout))
        << terminal->Dump();
    EXPECT_EQ(terminal->View().PrivateMode(1049), true);
    EXPECT_EQ(terminal->View().PrivateMode(1007), true);
    EXPECT_EQ(terminal->RowText(2), "Zeile 1");

    // A notch of the wheel down, as alternate scroll sends it, and one up.
    terminal->Send("\x1b[B\x1b[B\x1b[B");
    ASSERT_TRUE(
        terminal->WaitFor([&] { return ShowsLines(*terminal, "Zeilen 4-26"); }, kScreenTimeout))
        << terminal->Dump();
    EXPECT_EQ(terminal->RowText(2), "Zeile 4");
    terminal->Send("\x1bOA");
    ASSERT_TRUE(
        terminal->WaitFor([&] { return ShowsLines(*terminal, "Zeilen 3-25"); }, kScreenTimeout))
        << terminal->Dump();

    if (ending.signal == 0) {
      terminal->Send("\x1b");
    } else {
      const std::vector<pid_t> list = ChildrenOf(terminal->Pid());
      ASSERT_EQ(list.size(), 1u);
      kill(list.front(), ending.signal);
    }
    const std::string ended = "ended " + std::to_string(ending.status);
    ASSERT_TRUE(terminal->WaitForTextAnywhere(ended, kScreenTimeout)) << terminal->Dump();
    // The shell's screen as it was: its line, and below it only what the
    // shell wrote since (its report of the signal, the status), none of list's.
    EXPECT_EQ(terminal->RowText(1), kShellLine) << terminal->Dump();
    for (int row = 2; row <= terminal->View().Rows(); ++row) {
      EXPECT_FALSE(terminal->RowText(row).starts_with("Zeile")) << terminal->Dump();
    }
    ExpectTerminalRestored(*terminal);
    terminal->Send("\r");
    EXPECT_TRUE(terminal->WaitExit(kScreenTimeout));
  }
}

}  // namespace
