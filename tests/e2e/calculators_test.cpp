// Two calculators on the real binary, one whole calculation each typed
// into its fields: ggT and kgV (key 6) and the linear system (key 9).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/zahlwerk_session.h"

namespace {

struct FieldEntry {
  int row;
  const char* keys;
};

std::unique_ptr<PtyTerminal> StartInMenu() {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  EXPECT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  return terminal;
}

// Types each entry once its field (with "? " at `column`) reads.
void TypeEntries(PtyTerminal& terminal, int column, const std::vector<FieldEntry>& entries) {
  for (const FieldEntry& entry : entries) {
    ASSERT_TRUE(TypeIntoField(terminal, entry.row, column, entry.keys))
        << "row " << entry.row << "\n"
        << terminal.Dump();
  }
}

bool RowContains(const PtyTerminal& terminal, int row, const std::string& text) {
  return terminal.RowText(row).find(text) != std::string::npos;
}

// Waits for the closing dialog, then Esc must bring back the menu.
void ExpectEscBackToTheMenu(PtyTerminal& terminal) {
  ASSERT_TRUE(terminal.WaitForTextAnywhere("Neue Berechnung: beliebige Taste", kScreenTimeout))
      << terminal.Dump();
  terminal.Send("\x1b");
  ASSERT_TRUE(WaitForMenu(terminal)) << terminal.Dump();
  EXPECT_EQ(terminal.View().ColourRuns(21), "0/7 x2, 11/4 x38, 0/7 x40");
}

}  // namespace

TEST(CalculatorsTest, GcdAndLcmOfTwelveAndEighteen) {
  std::unique_ptr<PtyTerminal> terminal = StartInMenu();
  terminal->Send("6");
  // Both prompts are 29 characters from column 2.
  ASSERT_NO_FATAL_FAILURE(TypeEntries(*terminal, 31, {{3, "12\r"}, {5, "18\r"}}));

  ASSERT_TRUE(
      terminal->WaitFor([&] { return RowContains(*terminal, 15, "kgV =  36"); }, kScreenTimeout))
      << terminal->Dump();
  EXPECT_TRUE(RowContains(*terminal, 9, "ggT =  6")) << terminal->Dump();
  ExpectEscBackToTheMenu(*terminal);
}

TEST(CalculatorsTest, LinearSystemSolvedInRowsTwentyTwoAndTwentyThree) {
  std::unique_ptr<PtyTerminal> terminal = StartInMenu();
  terminal->Send("9");
  // x + y = 3 and x - y = 1; every prompt "a =" and so on from column 8.
  ASSERT_NO_FATAL_FAILURE(TypeEntries(
      *terminal, 11, {{7, "1\r"}, {8, "1\r"}, {9, "3\r"}, {15, "1\r"}, {16, "-1\r"}, {17, "1\r"}}));

  ASSERT_TRUE(terminal->WaitForText(23, 12, " y =  1", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->Text(22, 12, 7), " x =  2") << terminal->Dump();
  ExpectEscBackToTheMenu(*terminal);
}

TEST(CalculatorsTest, GcdAndLcmInATerminalOfTwentyFourRows) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk(24);
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("6");
  // In the line input Home and End edit the line: "28" becomes "18".
  ASSERT_NO_FATAL_FAILURE(TypeEntries(*terminal, 31, {{3, "12\r"}, {5, "28\x1b[H1\x1b[F\r"}}));

  // The closing dialog in row 25 comes into view: every row moves up by one.
  ASSERT_TRUE(terminal->WaitForTextAnywhere("Neue Berechnung: beliebige Taste", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->Text(24, 7, 36), "│ Neue Berechnung: beliebige Taste │") << terminal->Dump();
  EXPECT_TRUE(RowContains(*terminal, 4, "z2 =  18")) << terminal->Dump();
  EXPECT_TRUE(RowContains(*terminal, 8, "ggT =  6")) << terminal->Dump();
  EXPECT_TRUE(RowContains(*terminal, 14, "kgV =  36")) << terminal->Dump();
  EXPECT_EQ(terminal->Cell(24, 80).text, "▲");
  EXPECT_EQ(terminal->View().ColourRuns(24), "15/1 x80");

  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(1), "");  // the header gives way to the footer
  terminal->Send("\x1b");
  std::optional<ExitStatus> status = terminal->WaitExit();
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  // The blank screen left behind is in the terminal's own colours, without the marker.
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(terminal->RowText(row), "") << "row " << row;
    EXPECT_EQ(terminal->View().ColourRuns(row), "d/d x80") << "row " << row;
  }
  ExpectTerminalRestored(*terminal);
}
