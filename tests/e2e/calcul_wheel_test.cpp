// The wheel in calcul's line screen: there Up and Down recall lines, so the
// wheel comes as mouse reports (1000 with SGR's 1006) and scrolls the
// transcript; the graph keeps the wheel as cursor keys (alternate scroll).
// The reports are off again however calcul ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <optional>
#include <string>

#include "harness/pty_terminal.h"
#include "harness/zahlwerk_session.h"

namespace {

std::unique_ptr<PtyTerminal> StartCalcul() {
  PtyOptions options;
  options.time_zone = "UTC0";
  return std::make_unique<PtyTerminal>(CALCUL_BINARY, options);
}

bool ReportsMouse(PtyTerminal& terminal) {
  return terminal.View().PrivateMode(1000) == true && terminal.View().PrivateMode(1006) == true;
}

}  // namespace

TEST(CalculWheelTest, AWheelReportScrollsTheTranscriptAndTheModesGoOffAtTheEnd) {
  const struct {
    const char* how;
    int signal;  // 0: Esc
  } endings[] = {{"Esc", 0}, {"SIGTERM", SIGTERM}};
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.how);
    std::unique_ptr<PtyTerminal> terminal = StartCalcul();
    ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
    ASSERT_TRUE(terminal->WaitFor([&] { return ReportsMouse(*terminal); })) << terminal->Dump();
    EXPECT_EQ(terminal->View().PrivateMode(1007), true);

    // 60 rows: rows 3 to 23 show the newest 21.
    for (int i = 1; i <= 30; ++i) terminal->Send(std::to_string(i) + "\r");
    ASSERT_TRUE(terminal->WaitForText(23, 1, "  30", kScreenTimeout)) << terminal->Dump();
    ASSERT_TRUE(terminal->WaitForText(3, 1, "  20", kScreenTimeout)) << terminal->Dump();

    // A click, then a notch up: the click is no key, the notch moves 3 rows.
    terminal->Send("\x1b[<0;10;10M\x1b[<0;10;10m\x1b[<64;10;10M");
    ASSERT_TRUE(terminal->WaitForText(3, 1, "? 19", kScreenTimeout)) << terminal->Dump();
    EXPECT_EQ(terminal->Text(25, 77, 4), " 3 ↕");
    EXPECT_EQ(terminal->RowText(24), "?");

    // The graph reads the wheel as cursor keys: the reports are off there
    // and on again back in the line screen.
    terminal->Send("plot x\r");
    ASSERT_TRUE(terminal->WaitForTextAnywhere("x: -10 .. 10", kScreenTimeout)) << terminal->Dump();
    ASSERT_TRUE(terminal->WaitFor([&] { return terminal->View().PrivateMode(1000) == false; }))
        << terminal->Dump();
    EXPECT_EQ(terminal->View().PrivateMode(1007), true);
    terminal->Send("\x1b");
    ASSERT_TRUE(terminal->WaitForText(23, 1, "? plot x", kScreenTimeout)) << terminal->Dump();
    ASSERT_TRUE(terminal->WaitFor([&] { return ReportsMouse(*terminal); })) << terminal->Dump();

    if (ending.signal == 0) {
      terminal->Send("\x1b");
    } else {
      terminal->Signal(ending.signal);
    }
    const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
    ASSERT_TRUE(status) << terminal->Dump();
    ExpectTerminalRestored(*terminal);
  }
}
