// The headless platform's script: a loop that computes and polls ends when
// the script runs dry, and a key can arrive at a chosen poll.
#include <gtest/gtest.h>

#include <string>

#include "support/screen_dump.h"

namespace {

// Computes forever, polling the keyboard at every step, until Esc.
int ComputeAndPoll(Console& console) {
  for (int step = 1;; ++step) {
    if (console.PollKey() == KeyName::Esc) return step;
  }
}

TEST(HeadlessComputeAndPoll, EndsWhenTheScriptRunsDry) {
  HeadlessConsole h;
  h.platform.SetDryTime(0.05);
  const auto outcome = h.Run([](Console& c) { ComputeAndPoll(c); });
  EXPECT_TRUE(outcome.script_ran_dry);
  // 1 ms a poll: the loop ran 50 polls' worth of virtual time.
  EXPECT_NEAR(h.platform.Elapsed(), 0.05, 0.002);
  EXPECT_NEAR(h.platform.Polls(), 50, 2);
}

TEST(HeadlessComputeAndPoll, EscArrivesAtTheChosenPoll) {
  HeadlessConsole h;
  h.platform.KeyAtPoll(1250, KeyName::Esc);
  int steps = 0;
  const auto outcome = h.Run([&](Console& c) { steps = ComputeAndPoll(c); });
  EXPECT_FALSE(outcome.script_ran_dry);
  EXPECT_EQ(steps, 1250);
  EXPECT_EQ(h.platform.Polls(), 1250);
}

TEST(HeadlessComputeAndPoll, KeysTypedAheadComeOnePerPoll) {
  HeadlessConsole h;
  h.platform.Type("ab").Press(KeyName::Esc);
  int steps = 0;
  h.Run([&](Console& c) { steps = ComputeAndPoll(c); });
  EXPECT_EQ(steps, 3);
}

// Raw bytes go through the real key decoder: an umlaut in UTF-8 becomes its
// code page 437 code, a comma the main keyboard's comma key.
TEST(HeadlessBytes, UmlautAndCommaTypedAsBytes) {
  HeadlessConsole h;
  h.platform.Bytes("\xc3\xa4").Bytes(",");
  std::string first, second;
  h.Run([&](Console& c) {
    first = c.PollKey()->Text();
    second = c.PollKey()->Text();
  });
  EXPECT_EQ(first, "\x84");
  EXPECT_EQ(second, ",");
}

}  // namespace
