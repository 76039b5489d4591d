// calcul's expression language read into a tree: + - * / : ^, implicit
// multiplication (2x, 3(4+5), (1+2)(3+4)), unary minus below ^, the
// postfix signs ° % ², twelve functions, pi, e, ans and x; a decimal comma
// is a point. The line is code page 437.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "helpers/calcul/calcul_number.h"
#include "helpers/calcul/expression_error.h"

struct ExpressionNode {
  enum class Kind {
    Number,
    Pi,
    E,
    Answer,
    X,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Percent,
    Degrees,
    Function,
  };
  Kind kind = Kind::Number;
  int left = -1;   // the operand, or the left one
  int right = -1;  // the right operand
  CalculFunction function = CalculFunction::Abs;
  // A typed number, exactly and, once the tree is compiled for x, as the
  // two float types.
  Rational exact;
  double value = 0;
  PreciseReal precise;
};

struct ExpressionTree {
  std::vector<ExpressionNode> nodes;  // children before their parents
  int root = -1;
};

// The names a line may use beyond the numbers and functions.
struct ExpressionNames {
  bool x = false;       // the variable of plot and tabelle
  bool answer = false;  // ans, once there is a last result
};

// The tree of a line, or the first mistake in it. ans without a last
// result is a mistake without a position (a later mistake is not looked for).
std::variant<ExpressionTree, ExpressionError> ParseExpression(std::string_view line,
                                                              ExpressionNames names);
