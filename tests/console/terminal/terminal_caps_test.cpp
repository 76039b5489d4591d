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

}  // namespace
