#include "calc/linear_system_math.h"

#include <gtest/gtest.h>

namespace {

TEST(Solve2x2Test, Cases) {
  using Kind = LinearSolution::Kind;
  struct Case {
    const char* name;
    Equation e1, e2;
    Kind kind;
    double x, y;
  };
  const Case cases[] = {
      {"unique", {1, 1, 3}, {1, -1, 1}, Kind::Unique, 2, 1},
      {"fractions", {2, 0, 1}, {0, 4, 1}, Kind::Unique, 0.5, 0.25},
      {"parallel", {1, 2, 3}, {2, 4, 5}, Kind::Parallel, 0, 0},
      {"dependent", {1, 1, 2}, {2, 2, 4}, Kind::Dependent, 0, 0},
      {"all zero", {0, 0, 0}, {0, 0, 0}, Kind::Dependent, 0, 0},
      {"0x + 0y = 1", {0, 0, 1}, {1, 1, 2}, Kind::Contradiction, 0, 0},
      // Numerators in extended precision over the determinant stored as a
      // double; in doubles x would end in ...287.
      {"extended",
       {16.9, 1, 12.3},
       {0, 18.3, 16.7},
       Kind::Unique,
       0.67381252627154276,
       0.91256830601092886},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LinearSolution s = Solve2x2(c.e1, c.e2);
    EXPECT_EQ(s.kind, c.kind);
    if (c.kind != Kind::Unique) continue;
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
  }
}

}  // namespace
