// Two linear equations a*x + b*y = c solved by Cramer's rule.
#pragma once

struct Equation {
  double a = 0, b = 0, c = 0;
};

struct LinearSolution {
  enum class Kind {
    Unique,         // x and y hold the solution
    Parallel,       // determinant 0: the two lines never meet
    Contradiction,  // an equation 0x + 0y = c with c other than 0
    Dependent,      // determinant 0 and every solution of one solves the other
  };
  Kind kind = Kind::Unique;
  double x = 0;
  double y = 0;
};

LinearSolution Solve2x2(const Equation& e1, const Equation& e2);
