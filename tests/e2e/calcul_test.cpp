// calcul, the pocket calculator, on the real binary in a pseudo-terminal:
// its frame, an expression and its result in their colours, Esc ends with 0.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "harness/pty_terminal.h"
#include "harness/zahlwerk_session.h"

namespace {

std::unique_ptr<PtyTerminal> StartCalcul() {
  PtyOptions options;
  options.time_zone = "UTC0";
  return std::make_unique<PtyTerminal>(CALCUL_BINARY, options);
}

}  // namespace

TEST(CalculTest, ExpressionAndResultThenEscEndsWithStatusZero) {
  std::unique_ptr<PtyTerminal> terminal = StartCalcul();
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->Text(1, 1, 24), " --------- Nenner immer ");
  EXPECT_EQ(terminal->Text(2, 1, 24), " --------- Winkel in Rad");
  EXPECT_EQ(terminal->Text(25, 22, 17), kMenuStatusHint);
  EXPECT_EQ(terminal->View().ColourRuns(25), "15/1 x80");

  terminal->Send("2^3^2,5");
  terminal->Send("\x7f\x7f\r");  // Backspace over ",5"
  ASSERT_TRUE(terminal->WaitForText(4, 1, "  512 ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(3), "? 2^3^2");
  // PC yellow on blue is ANSI 11 on 4, bright white on green 15 on 2.
  EXPECT_EQ(terminal->View().ColourRuns(3), "11/4 x7, 0/7 x73");
  EXPECT_EQ(terminal->View().ColourRuns(4), "0/7 x1, 15/2 x5, 0/7 x74");
  ASSERT_TRUE(terminal->WaitForText(5, 1, "? ", kScreenTimeout)) << terminal->Dump();
  ASSERT_TRUE(terminal->WaitFor([&] {
    return terminal->Cursor().row == 5 && terminal->Cursor().column == 3;
  })) << terminal->Dump();

  terminal->Send("\x1b");
  const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_EQ(status->ShellStatus(), 0) << status->Describe();
}

TEST(CalculTest, DegreeSignTypedAsUtf8) {
  std::unique_ptr<PtyTerminal> terminal = StartCalcul();
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();

  terminal->Send("sin(30\xC2\xB0)\r");
  ASSERT_TRUE(terminal->WaitForText(4, 1, "  .5 ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(3), "? sin(30°)");
  EXPECT_EQ(terminal->View().ColourRuns(4), "0/7 x1, 15/2 x4, 0/7 x75");

  terminal->Send("ans/0\r");
  ASSERT_TRUE(terminal->WaitForText(6, 1, "  Division durch 0", kScreenTimeout))
      << terminal->Dump();

  terminal->Send("\x1b");
  const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_EQ(status->ShellStatus(), 0) << status->Describe();
}
