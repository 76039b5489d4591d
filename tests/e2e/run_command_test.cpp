// A command run from the menu in a real terminal: what it leaves switched
// on is switched off again when the menu comes back and at exit.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "harness/zahlwerk_session.h"

namespace {

namespace fs = std::filesystem;

// A tree of zahlwerk's own with a "calcul" of the test's in its helper folder.
class RunCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-command-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directories(dir_ / "libexec" / "zahlwerk");
    fs::copy_file(ZAHLWERK_BINARY, dir_ / "zahlwerk");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteCalcul(const std::string& script) {
    const fs::path path = dir_ / "libexec" / "zahlwerk" / "calcul";
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }

  std::unique_ptr<PtyTerminal> StartInMenu(int columns = 80) {
    PtyOptions options;
    options.time_zone = "UTC0";
    options.columns = columns;
    auto terminal = std::make_unique<PtyTerminal>((dir_ / "zahlwerk").string(), options);
    if (columns >= 80) {
      EXPECT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
    }
    return terminal;
  }

  fs::path dir_;
};

TEST_F(RunCommandTest, CursorKeyAndKeypadModesLeftOnAreResetAfterTheCommandAndAtExit) {
  // Application cursor keys (DECCKM) and application keypad (DECKPAM), left on.
  WriteCalcul("printf 'KEYS-ON\\033[?1h\\033='");
  std::unique_ptr<PtyTerminal> terminal = StartInMenu();
  terminal->Send("1");
  ASSERT_TRUE(terminal->WaitFor([&] {
    return terminal->Output().find("KEYS-ON") != std::string::npos &&
           terminal->RowText(3) == "  (1)  Taschenrechner";
  })) << terminal->Dump();

  // Back in raw mode: both resets come before the cursor position is asked for.
  const std::string& output = terminal->Output();
  const std::string_view command_output = "KEYS-ON\x1b[?1h\x1b=";
  const std::size_t command_at = output.find(command_output);
  ASSERT_NE(command_at, std::string::npos);
  const std::size_t command_end = command_at + command_output.size();
  const std::size_t report_request = output.find("\x1b[6n", command_end);
  ASSERT_NE(report_request, std::string::npos);
  const std::string back = output.substr(command_end, report_request - command_end);
  EXPECT_NE(back.find("\x1b[?1l"), std::string::npos) << testing::PrintToString(back);
  EXPECT_NE(back.find("\x1b>"), std::string::npos) << testing::PrintToString(back);

  // The same resets at exit, with the other modes.
  ASSERT_TRUE(terminal->WaitForText(25, 17, kMenuStatusHint)) << terminal->Dump();
  const std::size_t before_exit = output.size();
  terminal->Send("\x1b");
  std::optional<ExitStatus> status = terminal->WaitExit();
  ASSERT_TRUE(status && status->exited && status->code == 0) << terminal->Dump();
  const std::string leave = terminal->Output().substr(before_exit);
  EXPECT_NE(leave.find("\x1b[?1l"), std::string::npos) << testing::PrintToString(leave);
  EXPECT_NE(leave.find("\x1b>"), std::string::npos) << testing::PrintToString(leave);
  EXPECT_EQ(terminal->View().PrivateMode(1), false);
}

TEST_F(RunCommandTest, TheCommandStartsWithTheTerminalsOwnCursorColour) {
  WriteCalcul("printf 'COMMAND-RUNS'");
  std::unique_ptr<PtyTerminal> terminal = StartInMenu();
  // Key 6's field gives the cursor a colour; its closing dialog leads back.
  terminal->Send("6");
  ASSERT_TRUE(terminal->WaitFor([&] { return terminal->View().CursorColour().has_value(); }))
      << terminal->Dump();
  terminal->Send("1\r1\r\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("1");
  ASSERT_TRUE(terminal->WaitFor([&] {
    return terminal->Output().find("COMMAND-RUNS") != std::string::npos;
  })) << terminal->Dump();
  const std::string& output = terminal->Output();
  const std::size_t command = output.find("COMMAND-RUNS");
  const std::size_t set = output.rfind("\x1b]12;", command);
  const std::size_t given_back = output.rfind("\x1b]112\a", command);
  ASSERT_NE(set, std::string::npos);
  ASSERT_NE(given_back, std::string::npos) << testing::PrintToString(output);
  EXPECT_GT(given_back, set);
}

}  // namespace

namespace {

// A scroll region and origin mode left set would shift every later cursor
// move of the menu's repaint into the region.
TEST_F(RunCommandTest, ScrollRegionAndOriginModeLeftSetAreResetAfterTheCommand) {
  WriteCalcul("printf 'REGION-SET\\033[5;10r\\033[?6h'");
  std::unique_ptr<PtyTerminal> terminal = StartInMenu();
  terminal->Send("1");
  ASSERT_TRUE(terminal->WaitFor([&] {
    return terminal->Output().find("REGION-SET") != std::string::npos &&
           terminal->RowText(3) == "  (1)  Taschenrechner" &&
           terminal->Text(25, 17, 17) == kMenuStatusHint;
  })) << terminal->Dump();
  const std::string after = terminal->Output().substr(terminal->Output().find("REGION-SET"));
  EXPECT_NE(after.find("\x1b[?6l"), std::string::npos) << testing::PrintToString(after);
  EXPECT_NE(after.find("\x1b[r"), std::string::npos) << testing::PrintToString(after);
  EXPECT_EQ(terminal->RowText(2), "");
  EXPECT_EQ(terminal->RowText(4), "  (2)  Beschreibung zum Taschenrechner");
  EXPECT_EQ(terminal->View().PrivateMode(6), false);
}

}  // namespace

namespace {

// The command starts below the notice, not at the model's cursor, which in
// a narrow terminal stands in the middle of the notice's words.
TEST_F(RunCommandTest, NoticeStaysWholeWhileACommandRuns) {
  WriteCalcul("printf HIER; read line");
  std::unique_ptr<PtyTerminal> terminal = StartInMenu(30);
  ASSERT_TRUE(terminal->WaitForText(1, 1, "Terminalfenster zu klein: 80")) << terminal->Dump();
  ASSERT_TRUE(terminal->WaitForTextAnywhere("verbreitern.")) << terminal->Dump();
  std::vector<std::string> notice;
  for (int row = 1; !terminal->RowText(row).empty(); ++row)
    notice.push_back(terminal->RowText(row));
  terminal->Send("1");
  ASSERT_TRUE(terminal->WaitForTextAnywhere("HIER")) << terminal->Dump();
  for (std::size_t i = 0; i < notice.size(); ++i) {
    EXPECT_EQ(terminal->RowText(static_cast<int>(i) + 1), notice[i]) << terminal->Dump();
  }
  EXPECT_EQ(terminal->RowText(static_cast<int>(notice.size()) + 1), "HIER");
  terminal->Send("\r");
  // Back: the notice alone again.
  ASSERT_TRUE(terminal->WaitFor([&] { return terminal->Dump().find("HIER") == std::string::npos; }))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(1), notice[0]);
}

}  // namespace
