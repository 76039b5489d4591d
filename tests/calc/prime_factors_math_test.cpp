/*
 * Checks two steps of splitting a number into primes: the judgement of a typed entry and the
 * factorisation itself. The factorisation takes a counter by reference; tests read it back,
 * because it decides when progress is reported and carries over between calls. Recorder supplies
 * the callbacks and logs both kinds of event in one list, so a test can check their order against
 * each other and stop a run by refusing to go on.
 */
#include "calc/prime_factors_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/number_conversion.h"
#include "frame/number_field.h"

namespace {

using Powers = std::vector<PrimePower>;

// The range is judged before wholeness: 2000000000.4 breaks both rules and must come out as
// OutOfRange, while 1999999999.5 is in range and so NotWhole. A fraction as small as that of
// 2.0000000000000001 would be lost in a double.
TEST(FactoriseTest, EntryCheck) {
  struct Case {
    const char* typed;
    FactorisationEntry entry;
  };
  // The checks see the exact typed value.
  const Case cases[] = {
      {"1", FactorisationEntry::One},
      {"1.0", FactorisationEntry::One},
      {"2", FactorisationEntry::Valid},
      {"2E9", FactorisationEntry::Valid},
      {"360", FactorisationEntry::Valid},
      {"0", FactorisationEntry::OutOfRange},
      {".6", FactorisationEntry::OutOfRange},
      {".99999999999999999", FactorisationEntry::OutOfRange},  // a double would be 1
      {"-5", FactorisationEntry::OutOfRange},
      {"2000000000.4", FactorisationEntry::OutOfRange},
      {"2000000000.0000001", FactorisationEntry::OutOfRange},
      {"1E400", FactorisationEntry::OutOfRange},
      {"12.5", FactorisationEntry::NotWhole},
      {"1.4", FactorisationEntry::NotWhole},
      {"1999999999.5", FactorisationEntry::NotWhole},
      {"2.0000000000000001", FactorisationEntry::NotWhole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CheckFactorisationEntry(TextToExactNumber(c.typed)), c.entry);
  }
  EXPECT_EQ(CheckFactorisationEntry(ExactNumber::FromDouble(INVALID_ENTRY)),
            FactorisationEntry::OutOfRange);
  // A value that is no number has to fail as out of range, not as a fraction.
  EXPECT_EQ(CheckFactorisationEntry(ExactNumber::NotANumber()), FactorisationEntry::OutOfRange);
}

TEST(FactoriseTest, FactorsAndRest) {
  struct Case {
    std::int32_t number;
    Powers factors;
    // What is left once the listed factors are divided out: 1, or a prime above the rounded square
    // root. 1999999874 leaves 999999937; 3 has the rounded root 2, so 3 itself is left.
    std::int32_t rest;
  };
  const Case cases[] = {
      {1, {}, 1},  // no factor: counted as a prime
      {2, {{2, 1}}, 1},
      {3, {}, 3},
      {7, {}, 7},
      {4, {{2, 2}}, 1},
      {49, {{7, 2}}, 1},
      {360, {{2, 3}, {3, 2}, {5, 1}}, 1},
      {2'000'000'000, {{2, 10}, {5, 9}}, 1},
      {1'999'999'874, {{2, 1}}, 999'999'937},
      {1'999'999'973, {}, 1'999'999'973},
      {1'338'557'220,
       {{2, 2}, {3, 2}, {5, 1}, {7, 1}, {11, 1}, {13, 1}, {17, 1}, {19, 1}, {23, 1}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    std::int16_t counter = 0;
    const Factorisation f = Factorise(c.number, counter);
    EXPECT_FALSE(f.abandoned);
    EXPECT_EQ(f.factors, c.factors);
    EXPECT_EQ(f.rest, c.rest);
  }
}

// What the watch saw, in order.
struct Recorder {
  std::vector<std::string> events;
  std::vector<std::int16_t> percents;
  bool go_on = true;

  // The callbacks hold a pointer to this Recorder, so it must outlive the watch and stay where it
  // is.
  FactorisationWatch Watch() {
    return {
        .progress =
            [this](std::int16_t percent) {
              events.push_back("progress " + std::to_string(percent));
              percents.push_back(percent);
              return go_on;
            },
        .factor =
            [this](const PrimePower& p) {
              events.push_back(std::to_string(p.prime) + "^" + std::to_string(p.exponent));
            },
    };
  }
};

TEST(FactoriseTest, ProgressForTheLargestPrime) {
  Recorder recorder;
  std::int16_t counter = 0;
  const Factorisation f = Factorise(1'999'999'973, counter, recorder.Watch());
  EXPECT_TRUE(f.factors.empty());
  // 10 006 passing candidates, one update for every eighth.
  EXPECT_EQ(recorder.percents.size(), 1250u);
  // 1250 updates used up 8 * 1250 = 10000 passing candidates, so 6 remain counted.
  EXPECT_EQ(counter, 10'006 % 8);
  EXPECT_TRUE(std::is_sorted(recorder.percents.begin(), recorder.percents.end()));
  EXPECT_EQ(recorder.percents.front(), 0);
  EXPECT_GE(recorder.percents.back(), 98);
}

TEST(FactoriseTest, UpdatesComeBeforeTheCandidateIsTriedAndCountAcrossCalls) {
  Recorder recorder;
  std::int16_t counter = 7;  // left over from an earlier pass
  Factorise(12, counter, recorder.Watch());
  // 2 at index 1 is the eighth passing candidate: 4 / 12 is 33 %.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"progress 33", "2^2", "3^1"}));
  EXPECT_EQ(counter, 2);  // 2 again at index 2, then 3
}

TEST(FactoriseTest, FalseFromProgressAbandonsWithTheFactorsSoFar) {
  Recorder recorder;
  recorder.go_on = false;
  std::int16_t counter = 6;
  // Index 1 and 2 both try 2; the second passing one triggers the update.
  const Factorisation f = Factorise(1'999'999'874, counter, recorder.Watch());
  EXPECT_TRUE(f.abandoned);
  EXPECT_EQ(f.factors, (Powers{{2, 1}}));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"2^1", "progress 0"}));
  // The counter goes from 6 to 7, then the eighth triggers the update and resets it, even though
  // the run is abandoned there.
  EXPECT_EQ(counter, 0);
}

}  // namespace
