// The cursor takes the foreground colour of the cell it stands on, as the
// PC's did, and every way out gives the terminal its own cursor back: the
// colour and style it told of when asked at start, else its defaults.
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
std::unique_ptr<PtyTerminal> OnATypedDigitOfKeySix(CursorQueryAnswers answers = {}) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  terminal->View().AnswerCursorQueries(std::move(answers));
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

// Every way out gives back exactly what the terminal answered: its steady
// style, and its colour through OSC 112, or as answered where OSC 112 does
// nothing (rxvt-unicode). Unanswered, xterm gets its defaults (DECSCUSR 0,
// OSC 112); rxvt-unicode its steady block, and its cursor colour is never
// set, as nothing could give it back.
TEST(CursorColour, TheCursorTheTerminalToldOfIsGivenBackExactly) {
  const std::string colour = "rgb:93a1/a1a1/0000";
  struct Case {
    const char* name;
    const char* term;
    CursorQueryAnswers answers;
    std::string given_back;
    std::optional<std::string> colour_after;
  };
  const Case cases[] = {
      {"xterm, answered", "xterm-256color", {colour, 2}, "\x1b[2 q\x1b]112\a\x1b[?7h", {}},
      {"xterm, not answered", "xterm-256color", {}, "\x1b[0 q\x1b]112\a\x1b[?7h", {}},
      {"rxvt-unicode, answered",
       "rxvt-unicode-256color",
       {colour, 4},
       "\x1b[4 q\x1b]112\a\x1b]12;" + colour + "\a\x1b[?7h",
       colour},
      {"rxvt-unicode, not answered", "rxvt-unicode-256color", {}, "\x1b[2 q\x1b]112\a\x1b[?7h", {}},
  };
  for (const Case& c : cases) {
    for (const bool by_signal : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (by_signal ? ", SIGTERM" : ", Esc"));
      std::unique_ptr<PtyTerminal> terminal =
          StartZahlwerk(25, 80, {std::string("TERM=") + c.term});
      terminal->View().AnswerCursorQueries(c.answers);
      ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
      // The answers never reach the field as keys: it shows just what was typed.
      terminal->Send("6");
      ASSERT_TRUE(TypeIntoField(*terminal, 3, 31, "12")) << terminal->Dump();
      ASSERT_TRUE(terminal->WaitForText(3, 31, "? 12")) << terminal->Dump();
      const bool follows = c.answers.colour || std::string_view(c.term) == "xterm-256color";
      if (follows) {
        ASSERT_TRUE(CursorColourBecomes(*terminal, "#000000")) << terminal->Dump();
      }
      if (by_signal) {
        terminal->Signal(SIGTERM);
      } else {
        terminal->Send("\r1\r");
        ASSERT_TRUE(terminal->WaitForTextAnywhere("Neue Berechnung")) << terminal->Dump();
        terminal->Send("\x1b");
        ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
        terminal->Send("\x1b");
      }
      ASSERT_TRUE(terminal->WaitExit()) << terminal->Dump();
      const std::string& output = terminal->Output();
      EXPECT_EQ(output.find("\x1b]12;#") != std::string::npos, follows);
      const std::size_t leave = output.rfind("\x1b[?25h");
      ASSERT_NE(leave, std::string::npos);
      EXPECT_NE(output.find(c.given_back, leave), std::string::npos)
          << testing::PrintToString(output.substr(leave));
      EXPECT_EQ(terminal->View().CursorColour(), c.colour_after);
      const bool steady = c.answers.style || std::string_view(c.term) != "xterm-256color";
      EXPECT_EQ(terminal->Cursor().blinking, !steady);
      EXPECT_EQ(terminal->Cursor().shape, c.answers.style == 4 ? VTERM_PROP_CURSORSHAPE_UNDERLINE
                                                               : VTERM_PROP_CURSORSHAPE_BLOCK);
      EXPECT_TRUE(terminal->Cursor().visible);
    }
  }
}

}  // namespace
