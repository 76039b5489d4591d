// The pocket calculator's expression language, evaluated as calcul
// computes: exactly while the arithmetic stays rational, in 50 digits
// where a function leaves the rationals. A compiled line with x evaluates
// fast in double for the graph, and in PreciseReal or exactly at one x.
#pragma once

#include <optional>
#include <string_view>

#include "helpers/calcul/calcul_number.h"
#include "helpers/calcul/expression_error.h"
#include "helpers/calcul/expression_tree.h"

struct Evaluation {
  std::optional<CalculNumber> value;  // set when the expression is valid
  ExpressionError error;              // otherwise
};

class ExpressionEvaluator {
 public:
  // The names an expression may use: the calculator's, or those and the
  // variable x (for the functions that `plot` draws).
  enum class Names { Calculator, WithX };

  explicit ExpressionEvaluator(Names names = Names::Calculator) : names_(names) {}

  // Evaluates one line (code page 437). A line of blanks is no expression:
  // the caller handles it before. A value lies within the double range.
  Evaluation Evaluate(std::string_view line);

  // The value ans stands for from now on: the last result shown. Before the
  // first call, a line using ans gets a message.
  void RememberResult(const CalculNumber& value);
  // The value ans stands for, once there is one.
  const std::optional<CalculNumber>& LastResult() const { return answer_; }

  // Reads a line once, for many values of x after it: nothing when it is
  // valid, else what is wrong. A calculation that fails at some x does not
  // make the line wrong.
  std::optional<ExpressionError> Compile(std::string_view line);
  // The value of the line last compiled at x, in double: not a number where
  // the calculation has no result (a gap in a graph).
  double ValueAt(double x) const;
  // The same in PreciseReal; nothing where there is no result.
  std::optional<PreciseReal> PreciseValueAt(const PreciseReal& x) const;
  // The same as calcul computes a result; nothing where there is none.
  std::optional<CalculNumber> ExactValueAt(const CalculNumber& x) const;

 private:
  ExpressionNames NamesFor() const;

  Names names_;
  std::optional<CalculNumber> answer_;
  double answer_double_ = 0;
  PreciseReal answer_precise_;
  ExpressionTree compiled_;
};

// Whether a result may be shown: within the double range. Throws
// CalculationFailure (too large) otherwise.
void CheckShownRange(const CalculNumber& value);
