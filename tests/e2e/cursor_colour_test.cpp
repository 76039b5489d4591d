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

// A terminal that answers gets exactly its steady cursor and colour back, on
// Esc and on kill -TERM; one that does not answer gets its defaults (OSC 112
// and DECSCUSR 0, a blinking block in this terminal).
TEST(CursorColour, TheCursorTheTerminalToldOfIsGivenBackExactly) {
  const std::string colour = "rgb:93a1/a1a1/0000";
  struct Case {
    const char* name;
    CursorQueryAnswers answers;
    bool by_signal;
    std::string given_back;
  };
  const Case cases[] = {
      {"answered, Esc", {colour, 2}, false, "\x1b[2 q\x1b]112\a\x1b]12;" + colour + "\a"},
      {"answered, SIGTERM", {colour, 2}, true, "\x1b[2 q\x1b]112\a\x1b]12;" + colour + "\a"},
      {"not answered, Esc", {}, false, "\x1b[0 q\x1b]112\a\x1b[?7h"},
      {"not answered, SIGTERM", {}, true, "\x1b[0 q\x1b]112\a\x1b[?7h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answers never reach the field as keys: it shows just what was typed.
    std::unique_ptr<PtyTerminal> terminal = OnATypedDigitOfKeySix(c.answers);
    ASSERT_EQ(terminal->Text(3, 31, 4), "? 12") << terminal->Dump();
    if (c.by_signal) {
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
    const std::size_t last_frame = output.rfind("\x1b]12;#");
    ASSERT_NE(last_frame, std::string::npos);
    EXPECT_NE(output.find(c.given_back, last_frame), std::string::npos)
        << testing::PrintToString(output.substr(last_frame));
    EXPECT_EQ(terminal->View().CursorColour(),
              c.answers.colour ? std::optional<std::string>(colour) : std::nullopt);
    EXPECT_EQ(terminal->Cursor().blinking, !c.answers.style);
    EXPECT_EQ(terminal->Cursor().shape, VTERM_PROP_CURSORSHAPE_BLOCK);
    EXPECT_TRUE(terminal->Cursor().visible);
  }
}

}  // namespace
