#include "helpers/calcul/table_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/calcul_texts.h"

namespace {

// The command and its step in German and in English.
constexpr std::string_view kKeywords[] = {"tabelle", "table"};
constexpr std::string_view kStepNames[] = {"schritt", "step"};

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The part `NAME=...` of a line: where its value starts after the '=';
// nothing for a part that is something else.
std::optional<std::size_t> ValueAfter(std::string_view text, std::string_view name) {
  if (text.substr(0, name.size()) != name) return std::nullopt;
  std::size_t at = name.size();
  while (at < text.size() && text[at] == ' ') ++at;
  if (at >= text.size() || text[at] != '=') return std::nullopt;
  return at + 1;
}

// The value of the step's expression.
std::variant<CalculNumber, ExpressionError> StepValue(const PlotFunctionText& part,
                                                      std::size_t value_at,
                                                      std::optional<CalculNumber> answer) {
  const std::string_view text = std::string_view(part.text).substr(value_at);
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    return ExpressionError{texts::calcul::kStepHint, part.position + part.text.size()};
  }
  ExpressionEvaluator evaluator;
  if (answer) evaluator.RememberResult(*answer);
  Evaluation evaluation = evaluator.Evaluate(text);
  if (!evaluation.value) {
    ExpressionError error = std::move(evaluation.error);
    if (error.has_position) error.position += part.position + value_at;
    return error;
  }
  return *evaluation.value;
}

}  // namespace

std::optional<std::variant<TableCommand, ExpressionError>> ReadTableCommand(
    std::string_view line, std::optional<CalculNumber> answer) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t begin = std::string_view::npos;
  for (const std::string_view keyword : kKeywords) {
    if (line.substr(start, keyword.size()) == keyword) begin = start + keyword.size();
  }
  if (begin == std::string_view::npos) return std::nullopt;
  if (begin < line.size() && IsNameCharacter(line[begin])) return std::nullopt;

  // The parts are read as plot reads them, with the same x range.
  constexpr std::string_view kPlot = "plot";
  std::vector<PlotFunctionText> parts =
      ReadPlotCommand(std::string(kPlot) + std::string(line.substr(begin)))
          .value_or(std::vector<PlotFunctionText>{});
  for (PlotFunctionText& part : parts) part.position = part.position - kPlot.size() + begin;
  std::optional<CalculNumber> step;
  std::vector<PlotFunctionText> others;
  for (PlotFunctionText& part : parts) {
    if (ValueAfter(part.text, "y")) {
      return ExpressionError{texts::calcul::kTableYRange, part.position};
    }
    std::optional<std::size_t> value_at;
    for (const std::string_view name : kStepNames) {
      if (!value_at) value_at = ValueAfter(part.text, name);
    }
    if (!value_at) {
      others.push_back(std::move(part));
      continue;
    }
    if (step) return ExpressionError{texts::calcul::kStepTwice, part.position};
    const auto value = StepValue(part, *value_at, answer);
    if (const auto* error = std::get_if<ExpressionError>(&value)) return *error;
    step = std::get<CalculNumber>(value);
    if (step->Sign() <= 0) {
      return ExpressionError{texts::calcul::kStepNotPositive, part.position + *value_at};
    }
  }
  const auto ranges = TakeRanges(others, answer);
  if (const auto* error = std::get_if<ExpressionError>(&ranges)) return *error;
  const std::optional<PlotRange> x = std::get<PlotRanges>(ranges).x;
  if (others.empty()) {
    return ExpressionError{texts::calcul::kTableFunctionMissing, line.size()};
  }
  // Without a range, -10 to 10; without a step, a range of its own gets
  // about 20 round steps, the default one halves.
  const PlotRange range = x.value_or(kDefaultTableRange);
  const auto& exact_x = std::get<PlotRanges>(ranges).exact_x;
  const CalculNumber from = exact_x ? exact_x->first : CalculNumber::Exact(-10);
  const CalculNumber to = exact_x ? exact_x->second : CalculNumber::Exact(10);
  const CalculNumber distance = step ? *step
                                : x  ? RowsOver(range, 20).step
                                     : CalculNumber::Exact(Rational(1, 2));
  // The last row lies on the end of the range when the step reaches it.
  std::optional<CalculNumber> rows;
  try {
    const CalculNumber steps = Apply(CalculFunction::Int, (to - from) / distance);
    if (steps.Exact() < kMostTableRows) rows = steps + CalculNumber::Exact(1);
  } catch (const CalculationFailure&) {
  }
  if (!rows) {
    return ExpressionError{texts::calcul::kTooManyRows, line.size()};
  }
  return TableCommand{std::move(others),
                      {from, distance, static_cast<long>(rows->Exact().convert_to<double>())}};
}

TableRows RowsOver(const PlotRange& range, int rows) {
  // The tick values are round multiples of a round step.
  const std::vector<double> ticks = TickValues(range, rows);
  if (ticks.size() < 2) {
    const CalculNumber from = CalculNumber::Approximate(PreciseReal(range.min));
    return {from, CalculNumber::Approximate(PreciseReal(range.Span() / rows)), rows + 1};
  }
  // 1, 2 or 5 times a power of ten, as the ticks' distance rounds to:
  // exact, so that x is 0.1 and not its binary neighbour.
  char text[32];
  std::snprintf(text, sizeof text, "%.0e", ticks[1] - ticks[0]);
  const double rounded = std::strtod(text, nullptr);
  const int power = static_cast<int>(std::lround(std::log10(rounded / (text[0] - '0'))));
  Rational step_value(text[0] - '0');
  const Rational ten_power(boost::multiprecision::pow(boost::multiprecision::cpp_int(10),
                                                      static_cast<unsigned>(std::abs(power))));
  step_value = power >= 0 ? Rational(step_value * ten_power) : Rational(step_value / ten_power);
  // Counted in whole steps from 0.
  const double first_step = std::ceil(range.min / rounded - 1e-9);
  const long count =
      static_cast<long>(std::floor((range.max - first_step * rounded) / rounded)) + 1;
  const CalculNumber step = CalculNumber::Exact(step_value);
  return {CalculNumber::Exact(Rational(static_cast<long long>(first_step))) * step, step, count};
}
