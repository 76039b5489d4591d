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

// Where the word stands on its own in the line from `from` on (not inside
// a name such as `bisx`), or npos.
std::size_t FindWord(std::string_view line, std::string_view word, std::size_t from) {
  for (std::size_t at = line.find(word, from); at != std::string_view::npos;
       at = line.find(word, at + 1)) {
    const bool starts = at == 0 || !IsNameCharacter(line[at - 1]);
    const std::size_t end = at + word.size();
    const bool ends = end >= line.size() || !IsNameCharacter(line[end]);
    if (starts && ends) return at;
  }
  return std::string_view::npos;
}

// The value of an option's expression between `begin` and `end`.
std::variant<double, ExpressionError> OptionValue(std::string_view line, std::size_t begin,
                                                  std::size_t end, std::string_view word,
                                                  std::optional<double> answer) {
  const std::string_view text = line.substr(begin, end - begin);
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    return ExpressionError{"Nach '" + std::string(word) + "' fehlt eine Zahl", end};
  }
  ExpressionEvaluator evaluator;
  if (answer) evaluator.RememberResult(*answer);
  Evaluation evaluation = evaluator.Evaluate(text);
  if (!evaluation.value) {
    ExpressionError error = std::move(evaluation.error);
    if (error.has_position) error.position += begin;
    return error;
  }
  return *evaluation.value;
}

}  // namespace

std::optional<std::variant<TableCommand, ExpressionError>> ReadTableCommand(
    std::string_view line, std::optional<double> answer) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos || line.substr(start, kKeyword.size()) != kKeyword) {
    return std::nullopt;
  }
  const std::size_t begin = start + kKeyword.size();
  if (begin < line.size() && IsNameCharacter(line[begin])) return std::nullopt;

  // The functions end where the first option begins.
  const std::size_t von = FindWord(line, "von", begin);
  const std::size_t bis = FindWord(line, "bis", begin);
  const std::size_t schritt = FindWord(line, "schritt", begin);
  const std::size_t functions_end = std::min({von, bis, schritt, line.size()});
  // The functions are read as plot reads them.
  std::optional<std::vector<PlotFunctionText>> functions =
      ReadPlotCommand("plot" + std::string(line.substr(begin, functions_end - begin)));
  TableCommand command{{}, {kDefaultTableRange.min, kDefaultTableStep, 0}};
  if (functions) {
    for (PlotFunctionText& f : *functions) f.position += begin - 4;
    command.functions = std::move(*functions);
  }
  if (command.functions.empty()) {
    return ExpressionError{"Hier fehlt eine Funktion, z.B. tabelle x^2", functions_end};
  }

  // An option's value runs to the next option or to the end of the line.
  const auto value_end = [&](std::size_t after) {
    std::size_t end = line.size();
    for (std::size_t other : {von, bis, schritt}) {
      if (other != std::string_view::npos && other > after) end = std::min(end, other);
    }
    return end;
  };
  PlotRange range = kDefaultTableRange;
  if ((von == std::string_view::npos) != (bis == std::string_view::npos) ||
      (von != std::string_view::npos && bis < von)) {
    const std::size_t at = von == std::string_view::npos ? bis : von;
    return ExpressionError{"Der Bereich braucht 'von' und 'bis', z.B. von -3 bis 3", at};
  }
  if (von != std::string_view::npos) {
    const auto from = OptionValue(line, von + 3, value_end(von), "von", answer);
    if (const auto* error = std::get_if<ExpressionError>(&from)) return *error;
    const auto to = OptionValue(line, bis + 3, value_end(bis), "bis", answer);
    if (const auto* error = std::get_if<ExpressionError>(&to)) return *error;
    range = {std::get<double>(from), std::get<double>(to)};
    if (!(range.min < range.max)) {
      return ExpressionError{"Der Bereich muss von der kleineren zur größeren Zahl gehen", von};
    }
  }
  double step = kDefaultTableStep;
  if (schritt != std::string_view::npos) {
    const auto value = OptionValue(line, schritt + 7, value_end(schritt), "schritt", answer);
    if (const auto* error = std::get_if<ExpressionError>(&value)) return *error;
    step = std::get<double>(value);
    if (!(step > 0)) return ExpressionError{"Die Schrittweite muss größer als 0 sein", schritt};
  } else if (von != std::string_view::npos) {
    step = RowsOver(range, 20).step;
  }
  // The last row lies on `bis` when the step reaches it, give or take the
  // rounding of the step.
  const double rows = std::floor(range.Span() / step * (1 + 1e-12)) + 1;
  if (!(rows <= kMostTableRows)) {
    return ExpressionError{"Zu viele Zeilen: höchstens 100000, größere Schrittweite wählen",
                           schritt != std::string_view::npos ? schritt : von};
  }
  command.rows = {range.min, step, static_cast<long>(rows)};
  return command;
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
