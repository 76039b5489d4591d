// Two linear equations a*x + b*y = c solved exactly by Cramer's rule.
#pragma once

#include "console/exact_number.h"

struct Equation {
  ExactNumber a{}, b{}, c{};
};

struct LinearSolution {
  enum class Kind {
    Unique,         // x and y hold the solution
    Parallel,       // determinant 0: the two lines never meet
    Contradiction,  // an equation 0x + 0y = c with c other than 0
    Dependent,      // determinant 0 and every solution of one solves the other
  };
  Kind kind = Kind::Unique;
  ExactNumber x{};
  ExactNumber y{};
};

LinearSolution Solve2x2(const Equation& e1, const Equation& e2);
