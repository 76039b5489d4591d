// A helper that the system will not start: with the limit of processes
// reached (ulimit -u 1), key 1 names calcul and the system's reason, a key
// brings the menu back, and Zahlwerk goes on and ends normally. The limit
// binds no root process, so as root Zahlwerk runs as the user nobody.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "harness/pty_terminal.h"
#include "harness/zahlwerk_session.h"

namespace {

TEST(StartFailure, NoProcessSlotLeftIsNamedAndTheMenuGoesOn) {
  PtyOptions options;
  options.time_zone = "UTC0";
  options.process_limit = 1;
  // The leak check at exit would need a thread of its own, which the limit refuses.
  const char* asan = std::getenv("ASAN_OPTIONS");
  options.environment = {"ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":detect_leaks=0"};
  if (getuid() == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "no user nobody to run as (the limit binds no root)";
    options.user = nobody->pw_uid;
    options.group = nobody->pw_gid;
  }
  std::unique_ptr<PtyTerminal> terminal;
  try {
    terminal = std::make_unique<PtyTerminal>(ZAHLWERK_BINARY, options);
  } catch (const std::exception& error) {
    GTEST_SKIP() << "cannot start zahlwerk as nobody with ulimit -u 1: " << error.what();
  }
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("1");
  ASSERT_TRUE(terminal->WaitForText(
      23, 1, " Das Programm \"calcul\" kann nicht gestartet werden:", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(24), " Resource temporarily unavailable. Weiter mit einer Taste.");
  EXPECT_EQ(terminal->View().ColourRuns(24), "15/2 x80");
  terminal->Send(" ");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  EXPECT_TRUE(terminal->WaitFor([&] { return terminal->RowText(24).empty(); }, kScreenTimeout))
      << terminal->Dump();
  terminal->Send("\x1b");
  const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->ShellStatus(), 0);
}

}  // namespace
