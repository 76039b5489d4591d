// The pocket calculator's expression language, parsed and evaluated by
// muparser: + - * / ^, parentheses, unary minus, twelve functions, pi and e.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What is wrong with an expression, and where.
struct ExpressionError {
  std::string message;   // one German screen text (UTF-8)
  std::size_t position;  // index into the line, at most one past its last character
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
  // the caller handles it before.
  Evaluation Evaluate(std::string_view line);

  // Reads a line once, for many values of x after it: nothing when it is
  // valid, else what is wrong.
  std::optional<ExpressionError> Compile(std::string_view line);
  // The value of the line last compiled, with x bound to `x`.
  double ValueAt(double x);

 private:
  class Parser;
  std::unique_ptr<Parser> parser_;
};

// The message for a comma, which pupils type for a decimal point.
inline constexpr std::string_view kCommaMessage =
    "Komma: Dezimalzahlen mit Punkt schreiben, z.B. 2.5";
