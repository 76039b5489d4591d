#include "helpers/calcul/table_command.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view kKeyword = "tabelle";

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
std::variant<double, ExpressionError> StepValue(const PlotFunctionText& part, std::size_t value_at,
                                                std::optional<double> answer) {
  const std::string_view text = std::string_view(part.text).substr(value_at);
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    return ExpressionError{"Schrittweite so schreiben: schritt=0.5",
                           part.position + part.text.size()};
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
    std::string_view line, std::optional<double> answer) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos || line.substr(start, kKeyword.size()) != kKeyword) {
    return std::nullopt;
  }
  const std::size_t begin = start + kKeyword.size();
  if (begin < line.size() && IsNameCharacter(line[begin])) return std::nullopt;

  // The parts are read as plot reads them, with the same x range.
  constexpr std::string_view kPlot = "plot";
  std::vector<PlotFunctionText> parts =
      ReadPlotCommand(std::string(kPlot) + std::string(line.substr(begin)))
          .value_or(std::vector<PlotFunctionText>{});
  for (PlotFunctionText& part : parts) part.position = part.position - kPlot.size() + begin;
  std::optional<double> step;
  std::vector<PlotFunctionText> others;
  for (PlotFunctionText& part : parts) {
    if (ValueAfter(part.text, "y")) {
      return ExpressionError{"Eine Tabelle hat keinen y-Bereich", part.position};
    }
    const std::optional<std::size_t> value_at = ValueAfter(part.text, "schritt");
    if (!value_at) {
      others.push_back(std::move(part));
      continue;
    }
    if (step) return ExpressionError{"Schrittweite doppelt", part.position};
    const auto value = StepValue(part, *value_at, answer);
    if (const auto* error = std::get_if<ExpressionError>(&value)) return *error;
    step = std::get<double>(value);
    if (!(*step > 0)) {
      return ExpressionError{"Die Schrittweite muss größer als 0 sein", part.position + *value_at};
    }
  }
  const auto ranges = TakeRanges(others, answer);
  if (const auto* error = std::get_if<ExpressionError>(&ranges)) return *error;
  const std::optional<PlotRange> x = std::get<PlotRanges>(ranges).x;
  if (others.empty()) {
    return ExpressionError{"Hier fehlt eine Funktion, z.B. tabelle x^2", line.size()};
  }
  const PlotRange range = x.value_or(kDefaultTableRange);
  // Without a step, a range of its own gets about 20 round steps.
  const double distance = step ? *step : x ? RowsOver(range, 20).step : kDefaultTableStep;
  // The last row lies on the end of the range when the step reaches it,
  // give or take the rounding of the step.
  const double rows = std::floor(range.Span() / distance * (1 + 1e-12)) + 1;
  if (!(rows <= kMostTableRows)) {
    return ExpressionError{"Zu viele Zeilen: höchstens 100000, größere Schrittweite wählen",
                           line.size()};
  }
  return TableCommand{std::move(others), {range.min, distance, static_cast<long>(rows)}};
}

TableRows RowsOver(const PlotRange& range, int rows) {
  // The tick values are round multiples of a round step.
  const std::vector<double> ticks = TickValues(range, rows);
  if (ticks.size() < 2) return {range.min, range.Span() / rows, rows + 1};
  // 1, 2 or 5 times a power of ten, as the ticks' distance rounds to.
  char text[32];
  std::snprintf(text, sizeof text, "%.0e", ticks[1] - ticks[0]);
  const double step = std::strtod(text, nullptr);
  // Counted in steps, so that 0 is 0 and not 2.8D-17.
  const double first = std::ceil(range.min / step - 1e-9) * step;
  return {first, step, static_cast<long>(std::floor((range.max - first) / step)) + 1};
}
