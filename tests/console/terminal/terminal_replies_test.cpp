// The terminal's answers about its cursor are taken out of the input
// however the reads split them, and every other byte reaches the keys as it
// came, in order.
#include "console/terminal/terminal_replies.h"

#include <gtest/gtest.h>

#include <string>

#include "console/terminal/cursor_restore.h"
#include "console/terminal/terminal_modes.h"

namespace {

// xterm's answers: the colour with the query's BEL, the style valid (1), the fence.
constexpr std::string_view kXtermAnswers =
    "\x1b]12;rgb:ffff/ffff/0000\a\x1bP1$r2 q\x1b\\\x1b[?64;1;2;6;22c";
const CursorAnswers kXtermCursor{"rgb:ffff/ffff/0000", 2};

struct Fed {
  std::string keys;  // the bytes passed on, the kept start included after Timeout()
  CursorAnswers answers;
  bool fenced;
};

// Feeds `input` in two reads split at `split`; resolves what stays kept.
Fed Feed(std::string_view input, std::size_t split) {
  TerminalReplies replies;
  Fed run;
  run.keys = replies.Feed(input.substr(0, split));
  run.keys += replies.Feed(input.substr(split));
  if (replies.PendingTimeout()) run.keys += replies.Timeout();
  run.answers = replies.Answers();
  run.fenced = replies.Fenced();
  return run;
}

TEST(TerminalReplies, AnswersAreTakenOutAtEverySplitAndKeysAroundThemPassInOrder) {
  // An arrow and a lone ESC just before the answers, digits and an Alt+]
  // after the fence, where nothing is taken any more.
  const std::string before = "6\x1b[A\x1b";
  const std::string after = "12\x1b]12;?\a";
  const std::string input = before + std::string(kXtermAnswers) + after;
  for (std::size_t split = 0; split <= input.size(); ++split) {
    SCOPED_TRACE(split);
    const Fed run = Feed(input, split);
    EXPECT_EQ(run.keys, before + after);
    EXPECT_EQ(run.answers, kXtermCursor);
    EXPECT_TRUE(run.fenced);
  }
}

TEST(TerminalReplies, EachTerminalsFormOfTheAnswers) {
  struct Case {
    const char* name;
    std::string_view input;
    CursorAnswers answers;
  };
  const Case cases[] = {
      {"colour ended by ST, style flagged 0 as in the DEC manual",
       "\x1b]12;rgb:93a1/a1a1/0000\x1b\\\x1bP0$r4 q\x1b\\\x1b[?62c",
       {"rgb:93a1/a1a1/0000", 4}},
      {"no style (an invalid request), no colour", "\x1bP0$r\x1b\\\x1b[?1;2c", {}},
      {"the fence alone", "\x1b[?6c", {}},
      {"a colour left as the question is no colour", "\x1b]12;?\a\x1b[?1;2c", {}},
      {"a style out of range", "\x1bP1$r9 q\x1b\\\x1b[?1;2c", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Fed run = Feed(c.input, 0);
    EXPECT_EQ(run.keys, "");
    EXPECT_EQ(run.answers, c.answers);
    EXPECT_TRUE(run.fenced);
  }
}

TEST(TerminalReplies, WhatOnlyBeginsLikeAnAnswerIsKeys) {
  for (std::string_view keys : {
           std::string_view("\x1b]a"),          // Alt+]
           std::string_view("\x1bPx"),          // Alt+P
           std::string_view("\x1b[?1;2x"),      // no fence
           std::string_view("\x1b]12;\x1b[B"),  // cut off by a key
           std::string_view("\x1b]11;rgb:0/0/0\a"),
       }) {
    SCOPED_TRACE(testing::PrintToString(std::string(keys)));
    const Fed run = Feed(keys, keys.size());
    EXPECT_EQ(run.keys, keys);
    EXPECT_FALSE(run.fenced);
  }
  // The start of an answer is kept only until its time is up: then it is keys.
  TerminalReplies replies;
  EXPECT_EQ(replies.Feed("\x1b"), "");
  EXPECT_EQ(replies.PendingTimeout(), TerminalReplies::kPendingSeconds);
  EXPECT_EQ(replies.Timeout(), "\x1b");
  EXPECT_EQ(replies.PendingTimeout(), std::nullopt);
  // An endless string gives up and passes on.
  const std::string endless = "\x1b]12;" + std::string(100, 'f');
  EXPECT_EQ(Feed(endless, 50).keys, endless);
}

TEST(TerminalReplies, QuestionsAreAskedOnlyWhereTheyAreUnderstood) {
  EXPECT_EQ(CursorQueries(true, true), "\x1b]12;?\a\x1bP$q q\x1b\\\x1b[c");
  EXPECT_EQ(CursorQueries(true, false), "\x1bP$q q\x1b\\\x1b[c");
  EXPECT_EQ(CursorQueries(false, false), "");
}

TEST(CursorRestore, GivesBackWhatTheTerminalAnsweredElseWhatItHasOfItsOwn) {
  EXPECT_EQ(CursorRestore(CursorDialect::Decscusr, true, kXtermCursor),
            "\x1b[2 q\x1b]112\a\x1b]12;rgb:ffff/ffff/0000\a");
  EXPECT_EQ(CursorRestore(CursorDialect::Decscusr, true, {}), "\x1b[0 q\x1b]112\a");
  EXPECT_EQ(CursorRestore(CursorDialect::Decscusr, false, kXtermCursor), "\x1b[2 q");
  EXPECT_EQ(CursorRestore(CursorDialect::LinuxConsole, false, {}), "\x1b[?0c");
  // rxvt-unicode 9.30 answers neither question: DECSCUSR 0 would make its
  // steady block blink, so it gets that block back; an answer still wins.
  const UnansweredCursor rxvt = UnansweredCursorFor("rxvt-unicode-256color");
  EXPECT_FALSE(rxvt.colour_reset);
  EXPECT_EQ(CursorRestore(CursorDialect::Decscusr, true, GivenBack({}, rxvt)),
            "\x1b[2 q\x1b]112\a");
  EXPECT_EQ(GivenBack({std::nullopt, 3}, rxvt).style, 3);
  EXPECT_TRUE(UnansweredCursorFor("xterm-256color").colour_reset);
  EXPECT_EQ(GivenBack({}, UnansweredCursorFor("xterm-256color")), CursorAnswers{});
  // The answered colour goes back only where OSC 112 does not do it.
  EXPECT_EQ(GivenBack(kXtermCursor, UnansweredCursorFor("xterm-256color")),
            (CursorAnswers{std::nullopt, 2}));
  EXPECT_EQ(GivenBack({"rgb:0/0/0", std::nullopt}, rxvt), (CursorAnswers{"rgb:0/0/0", 2}));
  EXPECT_NE(LeaveSequence(CursorDialect::Decscusr, true, kXtermCursor)
                .find(CursorRestore(CursorDialect::Decscusr, true, kXtermCursor)),
            std::string::npos);
}

}  // namespace
