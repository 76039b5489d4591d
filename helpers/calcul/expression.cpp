/*
 * Computes the values of parsed expressions by walking their trees in one of two ways. The exact
 * walk works in CalculNumber and throws CalculationFailure at the first step without a result; the
 * float walk, one template for double and PreciseReal, marks such a step with NaN instead.
 * Evaluate parses a line and takes the exact walk at once, while Compile keeps the tree for the
 * methods that are given an x. Those have no value until a line has compiled, and a line using ans
 * is refused until RememberResult has been called.
 */
#include "helpers/calcul/expression.h"

#include <boost/math/constants/constants.hpp>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using Kind = ExpressionNode::Kind;

// The values a float evaluation starts from.
template <class Real>
struct FloatInputs {
  Real x;
  Real answer;
};

template <class Real>
Real NotANumber() {
  return std::numeric_limits<Real>::quiet_NaN();
}

// One body serves both types: the using-declarations offer the std functions for double, and
// argument-dependent lookup finds those of PreciseReal. The domain tests are worded so that a NaN
// argument fails them and gives NaN again.
template <class Real>
Real FloatFunction(CalculFunction function, const Real& a) {
  using std::abs, std::acos, std::asin, std::atan, std::cos, std::exp, std::floor, std::log,
      std::sin, std::sqrt, std::tan;
  switch (function) {
    case CalculFunction::Sin:
      return sin(a);
    case CalculFunction::Cos:
      return cos(a);
    case CalculFunction::Tan:
      return tan(a);
    case CalculFunction::Arcsin:
      return abs(a) <= 1 ? Real(asin(a)) : NotANumber<Real>();
    case CalculFunction::Arccos:
      return abs(a) <= 1 ? Real(acos(a)) : NotANumber<Real>();
    case CalculFunction::Arctan:
      return atan(a);
    case CalculFunction::Sqrt:
      return a >= 0 ? Real(sqrt(a)) : NotANumber<Real>();
    case CalculFunction::Ln:
      return a > 0 ? Real(log(a)) : NotANumber<Real>();
    case CalculFunction::Log:
      return a > 0 ? Real(log(a) / log(Real(10))) : NotANumber<Real>();
    case CalculFunction::Exp:
      return exp(a);
    case CalculFunction::Abs:
      return abs(a);
    case CalculFunction::Int:
      return floor(a);
  }
  return a;
}

template <class Real>
Real FloatPower(const Real& base, const Real& exponent) {
  using std::pow;
  // For 0^-1 pow would give infinity, but a division by zero has no result. A negative base with a
  // fractional exponent needs no test, as pow itself gives NaN there.
  if (base == 0 && exponent < 0) return NotANumber<Real>();
  return pow(base, exponent);
}

// Picks the form of a typed number that Compile stored in the node, so that drawing a graph
// converts no rational at each point. Only Compile fills these fields, so a tree has to pass
// through it before a float walk.
template <class Real>
const Real& FloatNumber(const ExpressionNode& node);
template <>
const double& FloatNumber<double>(const ExpressionNode& node) {
  return node.value;
}
template <>
const PreciseReal& FloatNumber<PreciseReal>(const ExpressionNode& node) {
  return node.precise;
}

template <class Real>
Real FloatValue(const ExpressionTree& tree, int index, const FloatInputs<Real>& in);

// The value of one node in a float type: not a number where there is no
// result. Every input is finite, so an infinite step is an overflow, and no
// result either (1/exp(1000) is not 0).
template <class Real>
Real FloatStep(const ExpressionTree& tree, int index, const FloatInputs<Real>& in);

template <class Real>
Real FloatValue(const ExpressionTree& tree, int index, const FloatInputs<Real>& in) {
  using std::isinf;
  const Real value = FloatStep(tree, index, in);
  return isinf(value) ? NotANumber<Real>() : value;
}

template <class Real>
Real FloatStep(const ExpressionTree& tree, int index, const FloatInputs<Real>& in) {
  const ExpressionNode& node = tree.nodes[static_cast<std::size_t>(index)];
  const auto left = [&] { return FloatValue(tree, node.left, in); };
  const auto right = [&] { return FloatValue(tree, node.right, in); };
  switch (node.kind) {
    case Kind::Number:
      return FloatNumber<Real>(node);
    case Kind::Pi:
      return boost::math::constants::pi<Real>();
    case Kind::E:
      return boost::math::constants::e<Real>();
    case Kind::Answer:
      return in.answer;
    case Kind::X:
      return in.x;
    case Kind::Negate:
      return -left();
    case Kind::Add:
      return left() + right();
    case Kind::Subtract:
      return left() - right();
    case Kind::Multiply:
      return left() * right();
    case Kind::Divide: {
      // The divisor comes first, and when it is 0 the dividend is not computed at all. Unlike in
      // ExactValue the order is free, because NaN carries no message.
      const Real divisor = right();
      return divisor == 0 ? NotANumber<Real>() : Real(left() / divisor);
    }
    case Kind::Power:
      return FloatPower(left(), right());
    case Kind::Percent:
      return left() / 100;
    case Kind::Degrees:
      // 30° becomes 30 / 180 * pi, about 0.5236.
      return left() / 180 * boost::math::constants::pi<Real>();
    case Kind::Function:
      return FloatFunction(node.function, left());
  }
  return NotANumber<Real>();
}

// The tree as calcul computes a result; throws CalculationFailure.
CalculNumber ExactValue(const ExpressionTree& tree, int index, const CalculNumber& x,
                        const CalculNumber& answer) {
  const ExpressionNode& node = tree.nodes[static_cast<std::size_t>(index)];
  // Operands from left to right: the first failure on the way decides.
  const auto left = [&] { return ExactValue(tree, node.left, x, answer); };
  // The left operand gets a statement of its own because C++ leaves the order of operands and call
  // arguments open. With left() + right() the message shown could depend on the compiler when both
  // sides fail.
  const auto both = [&] {
    CalculNumber a = left();
    return std::pair{std::move(a), ExactValue(tree, node.right, x, answer)};
  };
  switch (node.kind) {
    case Kind::Number:
      return CalculNumber::Exact(node.exact);
    case Kind::Pi:
      return Pi();
    case Kind::E:
      return EulersNumber();
    case Kind::Answer:
      return answer;
    case Kind::X:
      return x;
    case Kind::Negate:
      return -left();
    case Kind::Add: {
      auto [a, b] = both();
      return a + b;
    }
    case Kind::Subtract: {
      auto [a, b] = both();
      return a - b;
    }
    case Kind::Multiply: {
      auto [a, b] = both();
      return a * b;
    }
    case Kind::Divide: {
      auto [a, b] = both();
      return a / b;
    }
    case Kind::Power: {
      auto [a, b] = both();
      return Power(a, b);
    }
    case Kind::Percent:
      return left() / CalculNumber::Exact(100);
    case Kind::Degrees:
      return Degrees(left());
    case Kind::Function:
      return Apply(node.function, left());
  }
  return CalculNumber::Exact(0);
}

}  // namespace

// A rational is compared as a rational, so no rounding moves the limit; a multiple of pi or a
// precise value is compared in PreciseReal. DBL_MAX itself still passes.
void CheckShownRange(const CalculNumber& value) {
  static const PreciseReal largest(DBL_MAX);
  static const Rational largest_exact = ExactNumber::FromDouble(DBL_MAX).Value();
  if (value.IsRational()) {
    if (abs(value.Exact()) > largest_exact) {
      throw CalculationFailure{kTooLarge};
    }
  } else if (abs(value.Precise()) > largest) {
    throw CalculationFailure{kTooLarge};
  }
}

ExpressionNames ExpressionEvaluator::NamesFor() const {
  return {.x = names_ == Names::WithX, .answer = answer_.has_value()};
}

Evaluation ExpressionEvaluator::Evaluate(std::string_view line) {
  auto parsed = ParseExpression(line, NamesFor());
  if (auto* error = std::get_if<ExpressionError>(&parsed)) return {std::nullopt, std::move(*error)};
  const ExpressionTree& tree = std::get<ExpressionTree>(parsed);
  try {
    // Both zeros are fillers. Without Names::WithX the parser accepts no x, and it accepts ans
    // only once answer_ is set; with WithX, this method takes x as 0.
    CalculNumber value = ExactValue(tree, tree.root, CalculNumber::Exact(0),
                                    answer_.value_or(CalculNumber::Exact(0)));
    CheckShownRange(value);
    return {std::move(value), {}};
  } catch (const CalculationFailure& failure) {
    // A failed calculation belongs to no single character, so the position is a filler and
    // has_position is false.
    return {std::nullopt, {failure.message, 0, false}};
  }
}

// Stores the answer in the three forms that the walks read, which must change together. A compiled
// tree holds only a reference to ans, so a line compiled earlier uses the new value from its next
// evaluation on.
void ExpressionEvaluator::RememberResult(const CalculNumber& value) {
  answer_ = value;
  answer_precise_ = value.Precise();
  answer_double_ = static_cast<double>(answer_precise_);
}

std::optional<ExpressionError> ExpressionEvaluator::Compile(std::string_view line) {
  auto parsed = ParseExpression(line, NamesFor());
  // Returning before the assignment below keeps the previous compiled line in force when the new
  // one is wrong.
  if (auto* error = std::get_if<ExpressionError>(&parsed)) return std::move(*error);
  compiled_ = std::move(std::get<ExpressionTree>(parsed));
  for (ExpressionNode& node : compiled_.nodes) {
    // Number nodes come from the parser with their exact value only. The float forms are worked
    // out here once, and ExactValue goes on reading node.exact.
    if (node.kind != Kind::Number) continue;
    node.precise = CalculNumber::Exact(node.exact).Precise();
    node.value = static_cast<double>(node.precise);
  }
  return std::nullopt;
}

double ExpressionEvaluator::ValueAt(double x) const {
  // A negative root names no node, so it must not reach the walk, which uses it as an index.
  if (compiled_.root < 0) return NotANumber<double>();
  const double value =
      FloatValue(compiled_, compiled_.root, FloatInputs<double>{x, answer_double_});
  return std::isfinite(value) ? value : NotANumber<double>();
}

std::optional<PreciseReal> ExpressionEvaluator::PreciseValueAt(const PreciseReal& x) const {
  if (compiled_.root < 0) return std::nullopt;
  const PreciseReal value =
      FloatValue(compiled_, compiled_.root, FloatInputs<PreciseReal>{x, answer_precise_});
  // The float walk reports a missing result as NaN; callers of this method get an empty optional
  // for it.
  if (isnan(value) || isinf(value)) return std::nullopt;
  return value;
}

// Takes the same walk and range check as Evaluate, so both agree on what has a result, but the
// reason for a failure is dropped.
std::optional<CalculNumber> ExpressionEvaluator::ExactValueAt(const CalculNumber& x) const {
  if (compiled_.root < 0) return std::nullopt;
  try {
    CalculNumber value =
        ExactValue(compiled_, compiled_.root, x, answer_.value_or(CalculNumber::Exact(0)));
    CheckShownRange(value);
    return value;
  } catch (const CalculationFailure&) {
    return std::nullopt;
  }
}
