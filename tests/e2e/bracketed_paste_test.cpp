// A paste in the real terminal: at the menu it is no key press (a bell, no
// calculator opens); in a number field it is typed, a line break ending the
// field as Enter does. Bracketed paste is on while Zahlwerk reads, off while
// a command runs and after the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/zahlwerk_session.h"

namespace {

constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

std::string Pasted(std::string_view text) {
  return std::string(kPasteStart).append(text).append(kPasteEnd);
}

TEST(BracketedPaste, APasteOpensNothingAtTheMenuAndIsTypedIntoANumberField) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  EXPECT_EQ(terminal->View().PrivateMode(2004), true);

  terminal->Send(Pasted("6"));
  ASSERT_TRUE(terminal->WaitFor([&] { return terminal->View().Bells() == 1; }, kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(8), "  (6)  ggT und kgV") << terminal->Dump();

  // Typed, the same key opens the calculator; pasted there, both numbers
  // go into their fields, as typing them does.
  terminal->Send("6");
  ASSERT_TRUE(terminal->WaitForText(3, 31, "? ", kScreenTimeout)) << terminal->Dump();
  terminal->Send(Pasted("12\r18\r"));
  ASSERT_TRUE(terminal->WaitFor(
      [&] { return terminal->RowText(15).find("kgV =  36") != std::string::npos; }, kScreenTimeout))
      << terminal->Dump();
  EXPECT_NE(terminal->RowText(9).find("ggT =  6"), std::string::npos) << terminal->Dump();
  EXPECT_EQ(terminal->View().Bells(), 1);
  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();

  // Off while a command runs: the command's own start comes after it.
  const std::size_t before = terminal->Output().size();
  terminal->Send("1");
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  const std::string around = terminal->Output().substr(before);
  const std::size_t off = around.find("\x1b[?2004l");
  ASSERT_NE(off, std::string::npos);
  EXPECT_LT(off, around.find("\x1b[?1049h")) << testing::PrintToString(around);
  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  EXPECT_EQ(terminal->View().PrivateMode(2004), true) << "not on again after the command";

  terminal->Send("\x1b");
  const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_EQ(status->ShellStatus(), 0);
  ExpectTerminalRestored(*terminal);
}

}  // namespace
