#include "calc/linear_system_math.h"

#include "calc/extended.h"

namespace {

// 0x + 0y = c with c other than 0: no point satisfies it.
bool Impossible(const Equation& e) {
  return e.a == 0 && e.b == 0 && e.c != 0;
}

// Why a system with determinant 0 has no single solution. With both
// numerators of Cramer's rule 0 as well, every solution of one equation
// solves the other; otherwise the two lines are parallel.
LinearSolution::Kind WhyNoSingleSolution(const Equation& e1, const Equation& e2) {
  if (Impossible(e1) || Impossible(e2)) return LinearSolution::Kind::Contradiction;
  const Extended x_numerator = Extended{e2.b} * e1.c - Extended{e1.b} * e2.c;
  const Extended y_numerator = Extended{e1.a} * e2.c - Extended{e2.a} * e1.c;
  if (x_numerator == 0 && y_numerator == 0) return LinearSolution::Kind::Dependent;
  return LinearSolution::Kind::Parallel;
}

}  // namespace

LinearSolution Solve2x2(const Equation& e1, const Equation& e2) {
  // The determinant is stored, so both divisions divide by its double.
  const auto d = static_cast<double>(Extended{e1.a} * e2.b - Extended{e2.a} * e1.b);
  if (d == 0) return {WhyNoSingleSolution(e1, e2)};
  return {LinearSolution::Kind::Unique,
          static_cast<double>((Extended{e2.b} * e1.c - Extended{e1.b} * e2.c) / d),
          static_cast<double>((Extended{e1.a} * e2.c - Extended{e2.a} * e1.c) / d)};
}
