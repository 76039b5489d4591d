// The pocket calculator's expression language, parsed and evaluated by
// muparser: + - * / ^, parentheses, unary minus, twelve functions, pi, e,
// ans for the last result and a degree sign behind a number or a ')'.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What is wrong with an expression, and where; or why a well-formed one has
// no result (division by 0, no result defined, overflow, no ans yet), which
// has no single place in the line.
struct ExpressionError {
  std::string message;   // one German screen text (UTF-8)
  std::size_t position;  // index into the line, at most one past its last character
  bool has_position = true;
};

struct Evaluation {
  std::optional<double> value;  // set when the expression is valid
  ExpressionError error;        // otherwise
};

class ExpressionEvaluator {
 public:
  // The names an expression may use: the calculator's, or those and the
  // variable x (for the functions that `plot` draws).
  enum class Names { Calculator, WithX };

  explicit ExpressionEvaluator(Names names = Names::Calculator);
  ~ExpressionEvaluator();
  ExpressionEvaluator(const ExpressionEvaluator&) = delete;
  ExpressionEvaluator& operator=(const ExpressionEvaluator&) = delete;

  // Evaluates one line (code page 437). A line of blanks is no expression:
  // the caller handles it before. A value is always finite.
  Evaluation Evaluate(std::string_view line);

  // The value ans stands for from now on: the last result shown. Before the
  // first call, a line using ans gets a message.
  void RememberResult(double value);
  // The value ans stands for, once there is one.
  std::optional<double> LastResult() const;

  // Reads a line once, for many values of x after it: nothing when it is
  // valid, else what is wrong. A calculation that fails at some x does not
  // make the line wrong.
  std::optional<ExpressionError> Compile(std::string_view line);
  // The value of the line last compiled, with x bound to `x`; not a number
  // where the calculation has no result (a gap in a graph).
  double ValueAt(double x);

 private:
  class Parser;
  std::unique_ptr<Parser> parser_;
};

// The message for a comma, which pupils type for a decimal point.
inline constexpr std::string_view kCommaMessage =
    "Komma: Dezimalzahlen mit Punkt schreiben, z.B. 2.5";
