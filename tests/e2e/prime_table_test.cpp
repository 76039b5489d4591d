// The table of primes on the real binary: the 80 x 50 screen in a terminal
// that has 50 rows, a window onto it in one that has 25, panned by keys, and
// the way back to the 80 x 25 menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/zahlwerk_session.h"

namespace {

constexpr const char* kTableHint = "│ Beenden: Esc  │";  // from column 16 of row 50
const std::string kPageDown = "\x1b[6~";
const std::string kHome = "\x1b[H";

std::unique_ptr<PtyTerminal> StartInMenu(int rows) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk(rows);
  EXPECT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  return terminal;
}

bool WaitForTable(PtyTerminal& terminal) {
  return terminal.WaitFor(
      [&] {
        return terminal.Text(44, 73, 5) == " 4349" && terminal.Text(50, 16, 17) == kTableHint;
      },
      kScreenTimeout);
}

void ExpectTableShown(const PtyTerminal& terminal) {
  EXPECT_EQ(terminal.Text(1, 1, 46), "                     Primzahlen von 1 bis 4350");
  // 1 is no prime: the table begins with 2.
  EXPECT_EQ(terminal.Text(3, 1, 2), " 2");
  EXPECT_EQ(terminal.Text(4, 1, 2), " 3");
  EXPECT_EQ(terminal.Text(48, 1, 4), " 199");
  EXPECT_EQ(terminal.Text(3, 7, 4), " 211");
  EXPECT_EQ(terminal.Text(3, 73, 5), " 4007");
  EXPECT_EQ(terminal.Text(45, 73, 5), "     ");
  // ANSI indexes: PC red 4 is ANSI 1; light grey 7 stays 7.
  EXPECT_EQ(terminal.View().ColourRuns(1), "15/1 x80");
  for (int row : {2, 3, 45, 48, 49}) {
    EXPECT_EQ(terminal.View().ColourRuns(row), "0/7 x80") << "row " << row;
  }
  EXPECT_EQ(terminal.View().ColourRuns(50), "15/1 x80");
}

// Esc back to the menu: the 80 x 25 screen, and the menu still answers keys.
void ExpectEscReturnsToAWorkingMenu(PtyTerminal& terminal) {
  terminal.Send("\x1b");
  ASSERT_TRUE(WaitForMenu(terminal)) << terminal.Dump();
  EXPECT_EQ(terminal.RowText(6), "  (4)  Primzahlen 1 bis 4000");
  EXPECT_EQ(terminal.View().ColourRuns(1), "15/1 x80");
  EXPECT_EQ(terminal.View().ColourRuns(21), "0/7 x2, 11/4 x38, 0/7 x40");
  EXPECT_EQ(terminal.Dump().find("Terminalfenster"), std::string::npos) << terminal.Dump();

  terminal.Send("e");
  EXPECT_TRUE(terminal.WaitForText(3, 1, "  (1)  pocket calculator", kScreenTimeout))
      << terminal.Dump();
}

}  // namespace

TEST(PrimeTableTest, TallTerminalShowsTheTableAndEscReturnsToTheMenu) {
  std::unique_ptr<PtyTerminal> terminal = StartInMenu(50);
  terminal->Send("4");
  ASSERT_TRUE(WaitForTable(*terminal)) << terminal->Dump();
  ExpectTableShown(*terminal);

  ASSERT_NO_FATAL_FAILURE(ExpectEscReturnsToAWorkingMenu(*terminal));
  // The menu covers rows 1 to 25; nothing of the table is left below it.
  for (int row = 26; row <= 50; ++row) {
    EXPECT_EQ(terminal->RowText(row), "") << "row " << row;
    EXPECT_EQ(terminal->View().ColourRuns(row), "d/d x80") << "row " << row;
  }
}

// The window's first rows: the top of the table, and the marker below.
bool WaitForTableTop(PtyTerminal& terminal) {
  return terminal.WaitFor(
      [&] {
        return terminal.Text(1, 22, 25) == "Primzahlen von 1 bis 4350" &&
               terminal.Text(3, 1, 2) == " 2" && terminal.Cell(25, 80).text == "▼";
      },
      kScreenTimeout);
}

TEST(PrimeTableTest, ShortTerminalShowsAWindowThatPansAndEscStillReturns) {
  std::unique_ptr<PtyTerminal> terminal = StartInMenu(25);
  terminal->Send("4");
  ASSERT_TRUE(WaitForTableTop(*terminal)) << terminal->Dump();
  EXPECT_EQ(terminal->Text(3, 1, 2), " 2");
  EXPECT_EQ(terminal->Text(3, 73, 5), " 4007");
  EXPECT_EQ(terminal->View().ColourRuns(1), "15/1 x80");
  EXPECT_EQ(terminal->View().ColourRuns(25), "0/7 x79, 15/1 x1");
  EXPECT_EQ(terminal->Dump().find("Terminalfenster"), std::string::npos) << terminal->Dump();

  // Page Down shows rows 26 to 50: the last primes and the footer.
  terminal->Send(kPageDown);
  ASSERT_TRUE(terminal->WaitForText(25, 16, kTableHint, kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->Text(19, 73, 5), " 4349");  // model row 44
  EXPECT_EQ(terminal->Text(23, 1, 4), " 199");    // model row 48
  EXPECT_EQ(terminal->Cell(25, 80).text, "▲");
  EXPECT_EQ(terminal->View().ColourRuns(25), "15/1 x80");

  terminal->Send(kHome);
  ASSERT_TRUE(WaitForTableTop(*terminal)) << terminal->Dump();

  ExpectEscReturnsToAWorkingMenu(*terminal);
}

TEST(PrimeTableTest, TerminalGrownWhileTheWindowShowsGetsTheWholeTable) {
  std::unique_ptr<PtyTerminal> terminal = StartInMenu(25);
  terminal->Send("4");
  ASSERT_TRUE(WaitForTableTop(*terminal)) << terminal->Dump();
  terminal->Send(kPageDown);
  ASSERT_TRUE(terminal->WaitForText(25, 16, kTableHint, kScreenTimeout)) << terminal->Dump();

  terminal->Resize(50, 80);
  ASSERT_TRUE(WaitForTable(*terminal)) << terminal->Dump();
  ExpectTableShown(*terminal);
  EXPECT_EQ(terminal->Cell(25, 80).text, " ");
  EXPECT_EQ(terminal->Cell(50, 80).text, " ");

  ExpectEscReturnsToAWorkingMenu(*terminal);
}
