// The cursor takes the foreground colour of the cell it stands on, as the
// PC's did, and every way out gives the terminal its own cursor colour back.
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <memory>
#include <string>

#include "harness/zahlwerk_session.h"

namespace {

bool CursorColourBecomes(PtyTerminal& terminal, const char* colour) {
  return terminal.WaitFor([&] { return terminal.View().CursorColour() == colour; }, kScreenTimeout);
}

// Key 6's first field: the cursor behind the prompt on the black-on-grey
// body, then back on a typed digit in yellow on blue.
std::unique_ptr<PtyTerminal> OnATypedDigitOfKeySix() {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  EXPECT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  terminal->Send("6");
  EXPECT_TRUE(terminal->WaitForText(3, 31, "? ")) << terminal->Dump();
  EXPECT_TRUE(CursorColourBecomes(*terminal, "#000000")) << terminal->Dump();
  terminal->Send("12\x1b[D");
  EXPECT_TRUE(CursorColourBecomes(*terminal, "#FFFF55")) << terminal->Dump();
  return terminal;
}

TEST(CursorColour, FollowsTheCellAndIsGivenBackOnEveryWayOut) {
  struct Way {
    const char* name;
    std::function<void(PtyTerminal&)> end;
  };
  const Way ways[] = {
      {"Esc",
       [](PtyTerminal& t) {
         t.Send("\r1\r");
         ASSERT_TRUE(t.WaitForTextAnywhere("Neue Berechnung")) << t.Dump();
         t.Send("\x1b");
         ASSERT_TRUE(WaitForMenu(t)) << t.Dump();
         t.Send("\x1b");
       }},
      {"SIGTERM", [](PtyTerminal& t) { t.Signal(SIGTERM); }},
      {"SIGSEGV", [](PtyTerminal& t) { t.Signal(SIGSEGV); }},
      {"SIGTERM under the notice",
       [](PtyTerminal& t) {
         t.Resize(25, 40);
         ASSERT_TRUE(t.WaitForTextAnywhere("Terminalfenster zu klein")) << t.Dump();
         t.Signal(SIGTERM);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    std::unique_ptr<PtyTerminal> terminal = OnATypedDigitOfKeySix();
    way.end(*terminal);
    ASSERT_TRUE(terminal->WaitExit()) << terminal->Dump();
    ExpectTerminalRestored(*terminal);
  }
}

}  // namespace
