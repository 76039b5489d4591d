// The program picks the colour form from the terminal it runs in: the
// 256-colour palette's fixed entries where the terminal has 256 colours, the
// 16 ANSI colours where it has no more, and never RGB on the Linux console.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/zahlwerk_session.h"

namespace {

TEST(ColourForm, TheMenuBarInTheFormOfEachTerminal) {
  constexpr int kRgb = -2;
  const struct {
    const char* term;
    const char* colorterm;
    int foreground, background;  // the entries sent for the bar's white on red
  } cases[] = {
      {"xterm-256color", "", 231, 124},
      {"xterm", "", 15, 1},
      {"linux", "truecolor", 15, 1},
      {"xterm-256color", "truecolor", 15, kRgb},  // white is libvterm's own 15
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " COLORTERM=" + c.colorterm);
    PtyOptions options;
    options.time_zone = "UTC0";
    options.environment = {std::string("TERM=") + c.term, std::string("COLORTERM=") + c.colorterm};
    PtyTerminal terminal(ZAHLWERK_BINARY, options);
    ASSERT_TRUE(terminal.WaitForText(25, 17, kMenuStatusHint)) << terminal.Dump();
    const TerminalCell cell = terminal.View().Cell(1, 1);
    EXPECT_EQ(cell.foreground.entry, c.foreground);
    EXPECT_EQ(cell.background.entry, c.background);
    // The palette's form reads back as the PC's white on red, as the ANSI form does.
    if (c.background != kRgb) {
      EXPECT_EQ(terminal.View().ColourRuns(1), "15/1 x80");
    }
  }
}

}  // namespace
