// The line through two points on the real binary, typed as a user types:
// a comma that the field swallows, an umlaut sent as UTF-8, the equation in
// its colours, and Esc back to the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/zahlwerk_session.h"

// The "? " of every field: the prompt starts at column 15 and is 5 wide.
constexpr int kQuestionColumn = 20;
constexpr int kTypedColumn = 22;

TEST(LineThroughPointsTest, CommaAndUmlautTypedThenTheEquationAndBackToTheMenu) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("7");

  // x_A: "1,0" shows as "10", and 10 is what the field reads.
  ASSERT_TRUE(TypeIntoField(*terminal, 6, kQuestionColumn, "1,0")) << terminal->Dump();
  ASSERT_TRUE(terminal->WaitForText(6, kTypedColumn, "10", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->Cell(6, kTypedColumn + 2).text, " ") << terminal->Dump();
  terminal->Send("\r");
  ASSERT_TRUE(terminal->WaitForText(6, 15, "x_A =  10 ", kScreenTimeout)) << terminal->Dump();

  // y_A: the two bytes of "ä" show as one glyph in yellow on blue; not being
  // a number, the entry is read as 0.
  ASSERT_TRUE(TypeIntoField(*terminal, 9, kQuestionColumn, "\xC3\xA4")) << terminal->Dump();
  ASSERT_TRUE(terminal->WaitForText(9, kTypedColumn, "ä", kScreenTimeout)) << terminal->Dump();
  const TerminalCell umlaut = terminal->Cell(9, kTypedColumn);
  EXPECT_EQ(umlaut.foreground.index, 11);
  EXPECT_EQ(umlaut.background.index, 4);
  terminal->Send("\r");
  ASSERT_TRUE(terminal->WaitForText(9, 15, "y_A =  0 ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(9), "              y_A =  0");

  ASSERT_TRUE(TypeIntoField(*terminal, 14, kQuestionColumn, "20\r")) << terminal->Dump();
  ASSERT_TRUE(TypeIntoField(*terminal, 17, kQuestionColumn, "30\r")) << terminal->Dump();

  // (30 - 0) / (20 - 10) = 3 and 0 - 3 * 10 = -30, in bright white on green.
  ASSERT_TRUE(terminal->WaitForText(22, 8, " y =  3 * x  -  30 ", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(22), "        y =  3 * x  -  30");
  EXPECT_EQ(terminal->View().ColourRuns(22), "0/7 x7, 15/2 x19, 0/7 x54");
  ASSERT_TRUE(terminal->WaitForTextAnywhere("Neue Berechnung: beliebige Taste", kScreenTimeout))
      << terminal->Dump();

  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(9), "  (7)  Geradengleichung aus 2 Punkten");
  EXPECT_EQ(terminal->View().ColourRuns(21), "0/7 x2, 11/4 x38, 0/7 x40");
}
