// A terminal left reporting the mouse by an earlier program: Zahlwerk and
// its helpers switch every reporting mode off, and a report that still comes
// (X10 with its raw bytes or mode 1005's UTF-8, SGR) is no key in the menu,
// a number entry, calcul or list. The X10 reports below carry bytes that read as "1", "9",
// " 2+" and "q" if taken as keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/zahlwerk_session.h"

namespace {

constexpr const char* kMouseModesOff[] = {"\x1b[?1000l", "\x1b[?1002l", "\x1b[?1003l",
                                          "\x1b[?1005l", "\x1b[?1006l", "\x1b[?1015l"};

void ExpectMouseModesOff(const std::string& output) {
  for (const char* mode : kMouseModesOff) {
    EXPECT_NE(output.find(mode), std::string::npos) << testing::PrintToString(mode);
  }
}

TEST(MouseReport, ModesOffAndReportsAreNoKeys) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  ExpectMouseModesOff(terminal->Output());

  // The menu: a click that would read as key 1, then key 5.
  terminal->Send("\x1b[M 1!\x1b[<0;1;1M\x1b[<0;1;1m5");
  ASSERT_TRUE(terminal->WaitForText(7, 7, "? ", kScreenTimeout)) << terminal->Dump();
  // The number entry: only 360 is typed. The last report is mode 1005's, at
  // column 100 and row 196 (UTF-8 "\u0084" and "ä").
  terminal->Send(
      "\x1b[M 9!\x1b[<0;9;9M\x1b[M \xc2\x84\xc3\xa4"
      "360");
  ASSERT_TRUE(terminal->WaitFor(
      [&] { return terminal->RowText(7).find("360") != std::string::npos; }, kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(7).substr(terminal->RowText(7).find('?')), "? 360");
  terminal->Send("\r");
  ASSERT_TRUE(terminal->WaitForText(19, 4, " z =  2 ^ 3  *  3 ^ 2  *  5  ", kScreenTimeout))
      << terminal->Dump();
  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();

  // calcul: the line is 3 alone.
  terminal->Send("1");
  ASSERT_TRUE(terminal->WaitForText(3, 1, "? ", kScreenTimeout)) << terminal->Dump();
  terminal->Send("\x1b[M 2+\x1b[<0;2;2M3\r");
  ASSERT_TRUE(terminal->WaitFor([&] { return terminal->RowText(4) == "  3"; }, kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(3), "? 3");
  const std::size_t calcul_ends = terminal->Output().size();
  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  // Off again after the command, whatever the command left on.
  ExpectMouseModesOff(terminal->Output().substr(calcul_ends));

  // list: a report with a "q" in it does not end it; Page Down still pages.
  terminal->Send("3");
  ASSERT_TRUE(terminal->WaitFor(
      [&] { return terminal->RowText(1).find("Zeilen 1-23") != std::string::npos; },
      kScreenTimeout))
      << terminal->Dump();
  terminal->Send("\x1b[M q!\x1b[<0;3;3M\x1b[6~");
  ASSERT_TRUE(terminal->WaitFor(
      [&] { return terminal->RowText(1).find("Zeilen 24-") != std::string::npos; }, kScreenTimeout))
      << terminal->Dump();
  terminal->Send("\x1b");
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("\x1b");
  const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->ShellStatus(), 0);
}

}  // namespace
