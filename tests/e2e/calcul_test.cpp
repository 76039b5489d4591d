// calcul, the pocket calculator, on the real binary in a pseudo-terminal:
// its frame, an expression and its result in their colours, Esc ends with 0;
// a graph in half blocks and box lines, and Esc back to the transcript.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "harness/pty_terminal.h"
#include "harness/zahlwerk_session.h"

namespace {

std::unique_ptr<PtyTerminal> StartCalcul(int rows = 25, int columns = 80) {
  PtyOptions options;
  options.rows = rows;
  options.columns = columns;
  options.time_zone = "UTC0";
  return std::make_unique<PtyTerminal>(CALCUL_BINARY, options);
}

// The footer of the graph screen in `row` ends with these ranges.
bool FooterEndsWith(PtyTerminal& terminal, int row, const std::string& ranges) {
  return terminal.WaitFor([&] {
    const std::string text = terminal.RowText(row);
    return text.size() >= ranges.size() &&
           text.compare(text.size() - ranges.size(), ranges.size(), ranges) == 0;
  });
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
  EXPECT_EQ(terminal->View().ColourRuns(4), "0/7 x1, 15/2 x11, 0/7 x68");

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

TEST(CalculWindow, At80x24TheGraphTakesTheArrowKeysAndKeepsItsFooter) {
  std::unique_ptr<PtyTerminal> terminal = StartCalcul(24, 80);
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  // calcul's footer in the last row, no marker of rows out of view.
  EXPECT_EQ(terminal->Text(24, 22, 17), kMenuStatusHint);
  terminal->Send("plot x\r");
  ASSERT_TRUE(FooterEndsWith(*terminal, 24, "x: -10 .. 10 │ y: -10 .. 10")) << terminal->Dump();
  terminal->Send("\x1b[A");  // Up moves the graph, not a window onto a taller screen
  ASSERT_TRUE(FooterEndsWith(*terminal, 24, "x: -10 .. 10 │ y: -5 .. 15")) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(1), " █ y = x");
  terminal->Send("\x1b[B\x1b[B");
  ASSERT_TRUE(FooterEndsWith(*terminal, 24, "x: -10 .. 10 │ y: -15 .. 5")) << terminal->Dump();
  terminal->Send("\x1b\x1b");
  ASSERT_TRUE(terminal->WaitExit(kScreenTimeout)) << terminal->Dump();
}

TEST(CalculWindow, At160x50TheGraphFillsTheWindow) {
  std::unique_ptr<PtyTerminal> terminal = StartCalcul(50, 160);
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->View().ColourRuns(50), "15/1 x160");
  terminal->Send("plot x\r");
  ASSERT_TRUE(FooterEndsWith(*terminal, 50, "x: -10 .. 10 │ y: -10 .. 10")) << terminal->Dump();
  EXPECT_EQ(terminal->View().ColourRuns(50), "15/1 x160");
  // The line runs corner to corner: the axes cross in the middle, x labels
  // for every step of 1 below the x axis.
  EXPECT_EQ(terminal->Text(2, 158, 3), "▄█▀");
  EXPECT_EQ(terminal->Text(49, 1, 3), "▄█▀");
  EXPECT_EQ(terminal->Text(2, 81, 1), "│");
  EXPECT_EQ(terminal->Text(49, 81, 1), "│");
  EXPECT_EQ(terminal->Text(27, 1, 160).find("-9"), 7U);
  EXPECT_NE(terminal->RowText(27).find("1       2       3"), std::string::npos);
  terminal->Send("\x1b\x1b");
  ASSERT_TRUE(terminal->WaitExit(kScreenTimeout)) << terminal->Dump();
}

TEST(CalculWindow, AResizeLaysTheGraphAndTheTranscriptOutAnew) {
  std::unique_ptr<PtyTerminal> terminal = StartCalcul(25, 80);
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  terminal->Send("plot x\r");
  ASSERT_TRUE(FooterEndsWith(*terminal, 25, "x: -10 .. 10 │ y: -10 .. 10")) << terminal->Dump();
  terminal->Send("\x1b[C");  // moved right: the window onto the plane stays through resizes
  ASSERT_TRUE(FooterEndsWith(*terminal, 25, "x: -5 .. 15 │ y: -10 .. 10")) << terminal->Dump();
  EXPECT_EQ(terminal->Text(2, 21, 1), "│");  // the y axis a quarter across

  terminal->Resize(40, 120);
  ASSERT_TRUE(FooterEndsWith(*terminal, 40, "x: -5 .. 15 │ y: -10 .. 10")) << terminal->Dump();
  EXPECT_EQ(terminal->View().ColourRuns(40), "15/1 x120");
  EXPECT_EQ(terminal->RowText(1), " █ y = x");
  EXPECT_EQ(terminal->Text(2, 31, 1), "│");  // still a quarter across
  EXPECT_EQ(terminal->Text(39, 31, 1), "│");

  terminal->Resize(25, 80);
  ASSERT_TRUE(FooterEndsWith(*terminal, 25, "x: -5 .. 15 │ y: -10 .. 10")) << terminal->Dump();
  EXPECT_EQ(terminal->Text(2, 21, 1), "│");
  EXPECT_EQ(terminal->View().ColourRuns(25), "15/1 x80");

  // The transcript too: every row of the window, the footer in the last.
  terminal->Send("\x1b");
  ASSERT_TRUE(terminal->WaitForText(4, 1, "? ", kScreenTimeout)) << terminal->Dump();
  terminal->Resize(40, 120);
  ASSERT_TRUE(terminal->WaitForText(40, 22, kMenuStatusHint, kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->View().ColourRuns(40), "15/1 x120");
  EXPECT_EQ(terminal->RowText(3), "? plot x");
  for (int i = 1; i <= 20; ++i) terminal->Send(std::to_string(i) + "\r");
  // The prompt reaches the last row before the last lines are answered:
  // wait for the last answer itself.
  ASSERT_TRUE(terminal->WaitForText(38, 1, "  20", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->Text(39, 1, 2), "? ");
  EXPECT_EQ(terminal->RowText(37), "? 20");
  EXPECT_EQ(terminal->RowText(38), "  20");
  terminal->Resize(25, 80);
  ASSERT_TRUE(terminal->WaitForText(25, 22, kMenuStatusHint, kScreenTimeout)) << terminal->Dump();
  ASSERT_TRUE(terminal->WaitForText(23, 1, "  20", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->Text(24, 1, 2), "? ");
  terminal->Send("\x1b");
  ASSERT_TRUE(terminal->WaitExit(kScreenTimeout)) << terminal->Dump();
}

TEST(CalculHelp, HilfeOpensCalculTxtInListAndComesBack) {
  std::unique_ptr<PtyTerminal> terminal = StartCalcul();
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  terminal->Send("hilfe\r");
  ASSERT_TRUE(terminal->WaitForTextAnywhere("DER TASCHENRECHNER VON ZAHLWERK", kScreenTimeout))
      << terminal->Dump();
  EXPECT_NE(terminal->RowText(1).find("calcul.txt"), std::string::npos) << terminal->Dump();
  terminal->Send("q");
  ASSERT_TRUE(terminal->WaitForText(4, 1, "? ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(3), "? hilfe");
  EXPECT_EQ(terminal->Text(1, 1, 24), " --------- Nenner immer ");
  terminal->Send("\x1b");
  const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_EQ(status->ShellStatus(), 0) << status->Describe();
}

TEST(CalculHelp, CtrlCSaysWhereItGoesBack) {
  // Started from the shell, calcul ends.
  std::unique_ptr<PtyTerminal> alone = StartCalcul();
  ASSERT_TRUE(alone->WaitForText(3, 1, "? ", kScreenTimeout)) << alone->Dump();
  alone->Send("12\x03");
  ASSERT_TRUE(alone->WaitForText(4, 1, "Ende: beliebige Taste", kScreenTimeout)) << alone->Dump();
  EXPECT_EQ(alone->RowText(3), "? 12*Break*");
  alone->Send("x");
  const std::optional<ExitStatus> status = alone->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status) << alone->Dump();
  EXPECT_EQ(status->ShellStatus(), 130) << status->Describe();

  // Started from the menu, a key goes back to it.
  std::unique_ptr<PtyTerminal> menu = StartZahlwerk();
  ASSERT_TRUE(WaitForMenu(*menu)) << menu->Dump();
  menu->Send("1");
  ASSERT_TRUE(menu->WaitForText(3, 1, "? ", kScreenTimeout)) << menu->Dump();
  menu->Send("12\x03");
  ASSERT_TRUE(menu->WaitForText(4, 1, "Zurück zum Menü: beliebige Taste", kScreenTimeout))
      << menu->Dump();
  menu->Send("x");
  ASSERT_TRUE(WaitForMenu(*menu)) << menu->Dump();
  menu->Send("\x1b");
  ASSERT_TRUE(menu->WaitExit(kScreenTimeout)) << menu->Dump();
}

// A paste longer than the line gives the message, not the result of the
// part that fit ("39" for the first 77 characters).
TEST(CalculTest, APasteLongerThanTheLineGivesNoResult) {
  std::unique_ptr<PtyTerminal> terminal = StartCalcul();
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  std::string pasted;
  for (int i = 0; i < 100; ++i) pasted += "1+";
  terminal->Send(pasted + "\r");
  ASSERT_TRUE(terminal->WaitForText(4, 1, "  Zeile zu lang (höchstens 77 Zeichen)", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(3), "? " + pasted.substr(0, 77));
  terminal->Send("\x1b");
  ASSERT_TRUE(terminal->WaitExit(kScreenTimeout));
}
