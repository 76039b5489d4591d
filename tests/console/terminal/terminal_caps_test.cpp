#include "console/terminal/terminal_caps.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalCapabilities, ComeFromTheTerminfoEntry) {
  EXPECT_TRUE(CapabilitiesFor("xterm-256color").erases_in_background);
  EXPECT_FALSE(CapabilitiesFor("tmux-256color").erases_in_background);
  EXPECT_FALSE(CapabilitiesFor("screen").erases_in_background);
  // Unknown or missing types keep the defaults, and reading twice works.
  EXPECT_EQ(CapabilitiesFor("no-such-terminal-here"), TerminalCapabilities{});
  EXPECT_EQ(CapabilitiesFor(""), TerminalCapabilities{});
  EXPECT_EQ(CapabilitiesFor(nullptr), TerminalCapabilities{});
  EXPECT_TRUE(CapabilitiesFor("xterm-256color").erases_in_background);
}

TEST(TerminalCapabilities, MovingRowsAsEachEntryAllows) {
  struct Case {
    const char* term;
    TerminalCapabilities caps;
  };
  for (const Case& c : {Case{"xterm-256color", {true, true, true, true}},
                        Case{"tmux-256color", {false, true, true, true}},
                        Case{"linux", {true, true, false, true}}}) {
    EXPECT_EQ(CapabilitiesFor(c.term), c.caps) << c.term;
  }
}

}  // namespace
