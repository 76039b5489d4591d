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
    TerminalCapabilities caps = CapabilitiesFor(c.term);
    caps.colours = ColourMode::Ansi;
    caps.cursor_colour = false;
    EXPECT_EQ(caps, c.caps) << c.term;
  }
}

TEST(TerminalCapabilities, ColoursFromColortermTheEntryAndTheName) {
  constexpr ColourMode kAnsi = ColourMode::Ansi;
  constexpr ColourMode k256 = ColourMode::Palette256;
  constexpr ColourMode kDirect = ColourMode::Direct;
  struct Case {
    const char* term;
    const char* colorterm;
    ColourMode colours;
  };
  for (const Case& c : {
           Case{"xterm-256color", "", k256},  // colors#256
           Case{"rxvt-unicode-256color", "", k256},
           Case{"screen-256color", "", k256},
           Case{"xterm-256color", "yes", k256},
           Case{"xterm-256color", "truecolor", kDirect},
           Case{"xterm-256color", "24bit", kDirect},
           Case{"tmux-256color", "TrueColor", kDirect},
           Case{"xterm", "", kAnsi},  // colors#8
           Case{"screen", "", kAnsi},
           Case{"rxvt-unicode", "", kAnsi},  // 88 colours: another cube
           Case{"xterm", "truecolor", kDirect},
           // The Linux console never takes direct colour.
           Case{"linux", "", kAnsi},
           Case{"linux", "truecolor", kAnsi},
           Case{"linux", "24bit", kAnsi},
           Case{"linux-16color", "truecolor", kAnsi},
           // Without an entry the environment and the name still tell.
           Case{"no-such-terminal-here", "truecolor", kDirect},
           Case{"no-such-terminal-256color", "", k256},
           Case{"no-such-terminal-here", "", kAnsi},
       }) {
    EXPECT_EQ(CapabilitiesFor(c.term, {c.colorterm}).colours, c.colours)
        << c.term << " COLORTERM=" << c.colorterm;
  }
}

TEST(TerminalCapabilities, CursorColourWhereTheTerminalTakesOsc12) {
  struct Case {
    const char* term;
    TerminalEnvironment environment;
    bool cursor_colour;
  };
  const TerminalEnvironment none;
  TerminalEnvironment tmux;
  tmux.tmux = true;
  TerminalEnvironment vte;
  vte.vte = true;
  for (const Case& c : {
           Case{"xterm-256color", none, true},    // its entry has Cs and Cr
           Case{"tmux-256color", none, true},     // passes it on to the outer terminal
           Case{"screen-256color", tmux, true},   // a tmux pane of an older default
           Case{"screen-256color", none, false},  // GNU screen swallows it
           Case{"vte-256color", none, true},      // by name, also without its entry
           Case{"rxvt-unicode-256color", none, true},
           Case{"xterm-color", vte, true},
           Case{"linux", none, false},  // would print it as text
           Case{"linux", vte, false},
           Case{"konsole-256color", none, false},
           Case{"", vte, false},
       }) {
    // The vte flag needs a fitting name beside it: "xterm-color" gains cursor colour from it,
    // "linux" and the empty name do not.
    EXPECT_EQ(CapabilitiesFor(c.term, c.environment).cursor_colour, c.cursor_colour) << c.term;
  }
}

}  // namespace
