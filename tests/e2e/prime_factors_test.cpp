// The prime factorisation on the real binary: menu key 5, one entry, the
// factor line, the bell between the result and the closing dialog, and Esc
// back to the menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/zahlwerk_session.h"

TEST(PrimeFactorsTest, FactorLineThenBellThenDialogAndEscBackToTheMenu) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("5");
  // The prompt "z =" stands at column 4, its "? " at column 7.
  ASSERT_TRUE(terminal->WaitForText(7, 7, "? ", kScreenTimeout)) << terminal->Dump();
  terminal->Drain();
  const std::size_t typed_at = terminal->Output().size();
  terminal->Send("360\r");

  ASSERT_TRUE(terminal->WaitForText(25, 7, "│ Neue Berechnung: beliebige Taste │", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(18), " Die Primfaktorzelegung lautet:");
  EXPECT_EQ(terminal->Text(19, 4, 29), " z =  2 ^ 3  *  3 ^ 2  *  5  ");
  // PC green 2 is ANSI 2, red 4 is ANSI 1.
  EXPECT_EQ(terminal->View().ColourRuns(19), "0/7 x3, 15/2 x29, 0/7 x48");
  EXPECT_EQ(terminal->RowText(24), "");
  EXPECT_EQ(terminal->View().ColourRuns(24), "0/7 x80");

  // One bell, after the factor line went out and before the dialog's footer.
  const std::string output = terminal->Output().substr(typed_at);
  const std::size_t bell = output.find('\a');
  ASSERT_NE(bell, std::string::npos);
  EXPECT_EQ(output.find('\a', bell + 1), std::string::npos);
  const std::size_t factor_line = output.find("^");
  ASSERT_NE(factor_line, std::string::npos);
  EXPECT_LT(factor_line, bell);
  const std::size_t footer = output.find("Neue");
  ASSERT_NE(footer, std::string::npos);
  EXPECT_GT(footer, bell);

  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  EXPECT_EQ(terminal->View().ColourRuns(21), "0/7 x2, 11/4 x38, 0/7 x40");
}

// Glyphs typed or pasted as UTF-8 stand in the line as those glyphs: ♥
// (code 3) is no Ctrl+C that ends the program, § (21) no Ctrl+U. The euro
// sign has no cell and rings the bell instead; the real Ctrl+U still clears.
TEST(PrimeFactorsTest, GlyphsStandInTheLineAndTheRealControlKeysStillEdit) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("5");
  ASSERT_TRUE(terminal->WaitForText(7, 7, "? ", kScreenTimeout)) << terminal->Dump();
  terminal->Send("\xe2\x99\xa5\xc2\xa7");
  ASSERT_TRUE(terminal->WaitForText(7, 7, "? ♥§", kScreenTimeout)) << terminal->Dump();

  terminal->Drain();
  const std::size_t typed_at = terminal->Output().size();
  terminal->Send("\xe2\x82\xac");
  ASSERT_TRUE(terminal->WaitFor(
      [&] { return terminal->Output().find('\a', typed_at) != std::string::npos; }, kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->Text(7, 7, 5), "? ♥§ ");

  terminal->Send(
      "\x15"
      "360\r");
  ASSERT_TRUE(terminal->WaitForText(25, 7, "│ Neue Berechnung: beliebige Taste │", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->Text(19, 4, 29), " z =  2 ^ 3  *  3 ^ 2  *  5  ");
  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
}
