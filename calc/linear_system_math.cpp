#include "calc/linear_system_math.h"

namespace {

// 0x + 0y = c with c other than 0: no point satisfies it.
bool Impossible(const Equation& e) {
  return e.a == 0 && e.b == 0 && e.c != 0;
}

}  // namespace

LinearSolution Solve2x2(const Equation& e1, const Equation& e2) {
  using Kind = LinearSolution::Kind;
  const ExactNumber d = e1.a * e2.b - e2.a * e1.b;
  const ExactNumber x_numerator = e2.b * e1.c - e1.b * e2.c;
  const ExactNumber y_numerator = e1.a * e2.c - e2.a * e1.c;
  if (d != 0) return {Kind::Unique, x_numerator / d, y_numerator / d};
  // Why there is no single solution. With both numerators of Cramer's rule
  // 0 as well, every solution of one equation solves the other; otherwise
  // the two lines are parallel.
  if (Impossible(e1) || Impossible(e2)) return {Kind::Contradiction};
  if (x_numerator == 0 && y_numerator == 0) return {Kind::Dependent};
  return {Kind::Parallel};
}
