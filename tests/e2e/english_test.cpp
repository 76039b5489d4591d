// zahlwerk --english on the real binary: the English menu from the start,
// a calculator and the viewer behind it in English, the too-small notice in
// English, and d bringing the German screens back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/zahlwerk_session.h"

namespace {

std::unique_ptr<PtyTerminal> StartEnglish(int rows = 25, int columns = 80) {
  PtyOptions options;
  options.rows = rows;
  options.columns = columns;
  options.time_zone = "UTC0";
  options.arguments = {"--english"};
  return std::make_unique<PtyTerminal>(ZAHLWERK_BINARY, options);
}

bool WaitForEnglishMenu(PtyTerminal& terminal) {
  return terminal.WaitFor([&] {
    return terminal.RowText(3) == "  (1)  pocket calculator" &&
           terminal.RowText(13) == "  (d)  Deutschsprachiges Menü" &&
           terminal.Text(25, 17, 17) == kMenuStatusHint;
  });
}

}  // namespace

TEST(English, OptionStartsTheEnglishMenuAndItsCalculatorsSpeakEnglish) {
  std::unique_ptr<PtyTerminal> terminal = StartEnglish();
  ASSERT_TRUE(WaitForEnglishMenu(*terminal)) << terminal->Dump();

  terminal->Send("6");
  ASSERT_TRUE(TypeIntoField(*terminal, 3, 31, "12\r")) << terminal->Dump();
  ASSERT_TRUE(TypeIntoField(*terminal, 5, 31, "18\r")) << terminal->Dump();
  ASSERT_TRUE(terminal->WaitForText(25, 7, "│ New calculation: any key │")) << terminal->Dump();
  EXPECT_EQ(terminal->Text(1, 1, 64),
            " Greatest common divisor / lowest common multiple of two numbers");
  EXPECT_EQ(terminal->RowText(9), " The greatest common divisor is    :  GCD =  6");
  EXPECT_EQ(terminal->View().ColourRuns(9), "0/7 x37, 15/2 x10, 0/7 x33");

  // Back in the menu, d switches every screen back to German.
  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForEnglishMenu(*terminal)) << terminal->Dump();
  terminal->Send("d6");
  ASSERT_TRUE(terminal->WaitForText(3, 1, " Gib die erste  Zahl ein: z1 =")) << terminal->Dump();
}

// Key 3 shows the English rules of divisibility in an English viewer.
TEST(English, KeyThreeShowsTheEnglishRulesInTheViewer) {
  std::unique_ptr<PtyTerminal> terminal = StartEnglish();
  ASSERT_TRUE(WaitForEnglishMenu(*terminal)) << terminal->Dump();
  terminal->Send("3");
  ASSERT_TRUE(terminal->WaitFor([&] {
    return terminal->RowText(2) == "Rules of divisibility" &&
           terminal->RowText(25).find("Quit: Esc q") != std::string::npos;
  })) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(1).substr(0, 15), " teilbar-en.txt");
  EXPECT_NE(terminal->RowText(1).find("Lines 1-23 of "), std::string::npos) << terminal->Dump();
}

TEST(English, NarrowTerminalGetsTheNoticeInEnglish) {
  std::unique_ptr<PtyTerminal> terminal = StartEnglish(25, 79);
  ASSERT_TRUE(
      terminal->WaitForText(1, 1, "Terminal window too small: 80 x 25 needed, 79 x 25 available"))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(2), "Please make the window at least 80 columns wide.");
  terminal->Resize(25, 80);
  ASSERT_TRUE(WaitForEnglishMenu(*terminal)) << terminal->Dump();
}

// Key 1 starts calcul --english: its messages are English, ³ (typed as
// UTF-8) is a power, and *Break* names the way back to the menu in English.
TEST(English, TheCalculatorSpeaksEnglish) {
  std::unique_ptr<PtyTerminal> terminal = StartEnglish();
  ASSERT_TRUE(WaitForEnglishMenu(*terminal)) << terminal->Dump();
  terminal->Send("1");
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->Text(1, 1, 24), " --------- Always enter ");
  terminal->Send("1/0\r");
  ASSERT_TRUE(terminal->WaitForText(4, 1, "  Division by 0", kScreenTimeout)) << terminal->Dump();
  terminal->Send("2\xC2\xB3\r");
  ASSERT_TRUE(terminal->WaitForText(6, 1, "  8 ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->RowText(5), "? 2^3");
  terminal->Send("12\x03");
  ASSERT_TRUE(terminal->WaitForText(8, 1, "Back to the menu: any key", kScreenTimeout))
      << terminal->Dump();
  terminal->Send("x");
  ASSERT_TRUE(WaitForEnglishMenu(*terminal)) << terminal->Dump();
}
