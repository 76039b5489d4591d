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

#include "harness/zahlwerk_session.h"

namespace {

namespace fs = std::filesystem;

// A folder with a "calcul" of the test's own, found first on PATH.
class RunCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-command-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteCalcul(const std::string& script) {
    const fs::path path = dir_ / "calcul";
    std::ofstream(path) << "#!/bin/sh\n" << script << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }

  std::unique_ptr<PtyTerminal> StartInMenu() {
    PtyOptions options;
    options.time_zone = "UTC0";
    const char* path = std::getenv("PATH");
    options.environment.push_back("PATH=" + dir_.string() + ":" + (path ? path : "/usr/bin:/bin"));
    auto terminal = std::make_unique<PtyTerminal>(ZAHLWERK_BINARY, options);
    EXPECT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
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

}  // namespace
