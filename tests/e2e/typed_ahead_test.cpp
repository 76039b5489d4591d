// Keys that arrive in one read with the menu key that starts a helper (a
// paste, keys bunched over ssh) are the helper's: it reads them first, as
// if typed into it, and none of them comes back to the menu.
#include <gtest/gtest.h>

#include <memory>

#include "harness/zahlwerk_session.h"

namespace {

TEST(TypedAhead, KeysReadWithKey1GoToTheCalculatorNotBackToTheMenu) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("16*7\r");  // one write: the menu reads it at once
  ASSERT_TRUE(terminal->WaitForText(4, 1, "  42 ", kScreenTimeout)) << terminal->Dump();
  EXPECT_EQ(terminal->Text(3, 1, 5), "? 6*7");
  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  // The menu runs nothing of its own: the next key is the first it reads.
  terminal->Send("e");
  ASSERT_TRUE(terminal->WaitForText(3, 1, "  (1)  pocket calculator", kScreenTimeout))
      << terminal->Dump();
  terminal->Send("\x1b");
  const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->ShellStatus(), 0);
}

}  // namespace
