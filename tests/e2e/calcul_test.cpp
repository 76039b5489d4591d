// calcul, the pocket calculator, on the real binary in a pseudo-terminal:
// its frame, an expression and its result in their colours, Esc ends with 0;
// a graph in half blocks and box lines, and Esc back to the transcript.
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

TEST(CalculTest, PlotShowsHalfBlocksAndAxesAndEscBringsBackTheTranscript) {
  std::unique_ptr<PtyTerminal> terminal = StartCalcul();
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  terminal->Send("2+2\r");
  ASSERT_TRUE(terminal->WaitForText(5, 1, "? ", kScreenTimeout)) << terminal->Dump();

  terminal->Send("plot x^2\r");
  ASSERT_TRUE(terminal->WaitForTextAnywhere("x: -10 .. 10 │ y: 0 .. 100", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(1), " █ y = x^2");
  // The vertex on the x axis in the last row, the y axis in column 41.
  EXPECT_EQ(terminal->RowText(24),
            "────────┴───────┴───────┴──────▀┴▀█▄▄▄▄▄▄▄▄▄▄▄▀▀┴───────┴───────┴───────┴───────");
  EXPECT_EQ(terminal->Text(2, 1, 1), "█");
  EXPECT_EQ(terminal->Text(11, 41, 4), "├ 60");
  // PC blue on light grey is ANSI 4 on 7.
  EXPECT_EQ(terminal->View().ColourRuns(24), "0/7 x31, 4/7 x1, 0/7 x1, 4/7 x15, 0/7 x32");
  EXPECT_EQ(terminal->View().ColourRuns(25), "15/1 x80");

  // One row short, the footer gives way to the marker; grown again, all is back.
  terminal->Resize(24, 80);
  ASSERT_TRUE(terminal->WaitForText(24, 80, "▼", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(1), " █ y = x^2");
  terminal->Resize(25, 80);
  ASSERT_TRUE(terminal->WaitForTextAnywhere("x: -10 .. 10 │ y: 0 .. 100", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(24),
            "────────┴───────┴───────┴──────▀┴▀█▄▄▄▄▄▄▄▄▄▄▄▀▀┴───────┴───────┴───────┴───────");

  terminal->Send("\x1b");
  ASSERT_TRUE(terminal->WaitForText(5, 1, "? plot x^2", kScreenTimeout)) << terminal->Dump();
  ASSERT_TRUE(terminal->WaitForText(6, 1, "? ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(3), "? 2+2");
  EXPECT_EQ(terminal->RowText(4), "  4");
  EXPECT_EQ(terminal->Text(1, 1, 24), " --------- Nenner immer ");
  EXPECT_EQ(terminal->Text(25, 22, 17), kMenuStatusHint);
  EXPECT_EQ(terminal->RowText(24), "");

  terminal->Send("\x1b");
  const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_EQ(status->ShellStatus(), 0) << status->Describe();
}
