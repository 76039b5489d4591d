/*
 * Turns a typed plot line into compiled functions and a window. `ReadPlotCommand` cuts the line at
 * each ';', `TakeRanges` then pulls the x and y ranges out of those parts, and `MakeGraph`
 * compiles what is left and sets the window from the ranges. The calls belong in that order, since
 * `MakeGraph` would compile a range part as a function. Each part carries its offset in the line,
 * and errors found inside a part are shifted by it, so they point into the whole line.
 */
#include "helpers/calcul/plot_command.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "frame/calcul_texts.h"

namespace {

constexpr std::string_view kKeyword = "plot";

// ASCII letters and digits only, so `plot(x)` and `plot-x` still count as the command.
bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The part without the blanks around it, and where that starts.
PlotFunctionText Trimmed(std::string_view line, std::size_t begin, std::size_t end) {
  while (begin < end && line[begin] == ' ') ++begin;
  while (end > begin && line[end - 1] == ' ') --end;
  // The text is copied, so a part can outlive the line it came from.
  return {std::string(line.substr(begin, end - begin)), begin};
}

constexpr const Text& kRangeHint = texts::calcul::kRangeHint;
constexpr const Text& kRangeOrderHint = texts::calcul::kRangeOrderHint;

// The name of a range part ('x' or 'y') and where its value starts after
// the '='; nothing for a part that is no range.
std::optional<std::pair<char, std::size_t>> RangeName(std::string_view text) {
  if (text.empty() || (text[0] != 'x' && text[0] != 'y')) return std::nullopt;
  std::size_t at = 1;
  while (at < text.size() && text[at] == ' ') ++at;
  // `x^2` stops here because '^' follows the x, and so stays a function; `x = 1..2` passes.
  if (at >= text.size() || text[at] != '=') return std::nullopt;
  return std::pair{text[0], at + 1};
}

// One end of a range: the value of an expression of the calculator.
std::variant<CalculNumber, ExpressionError> RangeEnd(std::string_view text, std::size_t position,
                                                     std::optional<CalculNumber> answer) {
  // A blank end, as in `x=..3`, gets the range hint at the place where its value should start.
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    return ExpressionError{kRangeHint, position};
  }
  ExpressionEvaluator evaluator;
  if (answer) evaluator.RememberResult(*answer);
  Evaluation evaluation = evaluator.Evaluate(text);
  if (!evaluation.value) {
    evaluation.error.position += position;
    return evaluation.error;
  }
  return *evaluation.value;
}

// The range of a part `x=A..B` whose value starts at `value_at`, and its
// ends as computed.
using ReadEnds = std::pair<PlotRange, std::pair<CalculNumber, CalculNumber>>;
std::variant<ReadEnds, ExpressionError> ReadRange(const PlotFunctionText& part,
                                                  std::size_t value_at,
                                                  std::optional<CalculNumber> answer) {
  const std::string_view text = part.text;
  // The first ".." splits the part, so `x=1...3` gives the texts `1` and `.3`.
  const std::size_t dots = text.find("..", value_at);
  if (dots == std::string_view::npos) {
    return ExpressionError{kRangeHint, part.position + text.size()};
  }
  const auto low =
      RangeEnd(text.substr(value_at, dots - value_at), part.position + value_at, answer);
  if (const auto* error = std::get_if<ExpressionError>(&low)) return *error;
  const auto high = RangeEnd(text.substr(dots + 2), part.position + dots + 2, answer);
  if (const auto* error = std::get_if<ExpressionError>(&high)) return *error;
  const CalculNumber& exact_low = std::get<CalculNumber>(low);
  const CalculNumber& exact_high = std::get<CalculNumber>(high);
  const PlotRange range{exact_low.ToDouble(), exact_high.ToDouble()};
  // Ends too close for the doubles to tell points apart count as in the wrong order.
  const double scale = std::max({1e-300, std::fabs(range.min), std::fabs(range.max)});
  // Written as !(max > min) so that a NaN end is rejected too. The smallest span grows with the
  // ends: near 1000 it is about 1e-9, so 1000..1000.0000000001 is refused.
  if (!(range.max > range.min) || !std::isfinite(range.Span()) || range.Span() <= scale * 1e-12) {
    return ExpressionError{kRangeOrderHint, part.position + value_at};
  }
  return ReadEnds{range, {exact_low, exact_high}};
}

}  // namespace

// Functions keep their order. On an error `parts` has already had the functions before it moved
// out, so use it only after success.
std::variant<PlotRanges, ExpressionError> TakeRanges(std::vector<PlotFunctionText>& parts,
                                                     std::optional<CalculNumber> answer) {
  PlotRanges ranges;
  std::vector<PlotFunctionText> functions;
  for (PlotFunctionText& part : parts) {
    const auto name = RangeName(part.text);
    if (!name) {
      // An empty part has no range name and lands here too; `MakeGraph` reports it.
      functions.push_back(std::move(part));
      continue;
    }
    std::optional<PlotRange>& range = name->first == 'x' ? ranges.x : ranges.y;
    if (range) {
      return ExpressionError{
          Phrase::Same(name->first == 'x' ? "x" : "y") + texts::calcul::kRangeTwice, part.position};
    }
    auto read = ReadRange(part, name->second, answer);
    if (const auto* error = std::get_if<ExpressionError>(&read)) return *error;
    range = std::get<ReadEnds>(read).first;
    if (name->first == 'x') ranges.exact_x = std::get<ReadEnds>(read).second;
  }
  parts = std::move(functions);
  return ranges;
}

PlotWindow WindowFor(const std::vector<PlotFunction>& functions, const PlotRanges& ranges) {
  const PlotRange x = ranges.x.value_or(kDefaultXRange);
  // The fit evaluates the functions over x, so x is settled first, and a given y skips the fit
  // altogether.
  return {x, ranges.y ? *ranges.y : FittedYRange(functions, x)};
}

std::optional<std::vector<PlotFunctionText>> ReadPlotCommand(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  if (line.substr(start, kKeyword.size()) != kKeyword) return std::nullopt;
  std::size_t begin = start + kKeyword.size();
  // `plotx` or `plot2` is a name, not the command.
  if (begin < line.size() && IsNameCharacter(line[begin])) return std::nullopt;
  std::vector<PlotFunctionText> functions;
  // `plot` alone gives an empty list, distinct from the nullopt of a line that is no plot command.
  if (Trimmed(line, begin, line.size()).text.empty()) return functions;
  for (;;) {
    const std::size_t end = std::min(line.find(';', begin), line.size());
    PlotFunctionText part = Trimmed(line, begin, end);
    // An empty part is reported where it stands.
    if (part.text.empty()) part.position = end;
    functions.push_back(std::move(part));
    // A trailing ';' does not end the loop: `plot x^2;` yields a second, empty part at position 9.
    if (end == line.size()) break;
    begin = end + 1;
  }
  return functions;
}

std::vector<PlotFunction> Graph::Functions() const {
  std::vector<PlotFunction> functions;
  for (const std::unique_ptr<ExpressionEvaluator>& evaluator : evaluators) {
    ExpressionEvaluator* f = evaluator.get();
    // The lambda holds a plain pointer to an evaluator the graph owns, so it must not outlive that
    // evaluator. Moving the graph is fine, as the evaluators stay where they are on the heap.
    functions.push_back([f](double x) { return f->ValueAt(x); });
  }
  return functions;
}

std::vector<ExactFunction> Graph::ExactFunctions() const {
  std::vector<ExactFunction> functions;
  for (const std::unique_ptr<ExpressionEvaluator>& evaluator : evaluators) {
    const ExpressionEvaluator* f = evaluator.get();
    functions.push_back([f](const CalculNumber& x) { return f->ExactValueAt(x); });
  }
  return functions;
}

std::variant<Graph, ExpressionError> MakeGraph(const std::vector<PlotFunctionText>& functions,
                                               std::optional<CalculNumber> answer,
                                               const PlotRanges& ranges) {
  if (functions.size() > kMaxPlotFunctions) {
    // Points at the first function over the limit, before anything is compiled.
    return ExpressionError{texts::calcul::kThreeFunctions, functions[kMaxPlotFunctions].position};
  }
  Graph graph;
  for (const PlotFunctionText& function : functions) {
    if (function.text.empty()) {
      return ExpressionError{texts::calcul::kPlotFunctionMissing, function.position};
    }
    auto evaluator = std::make_unique<ExpressionEvaluator>(ExpressionEvaluator::Names::WithX);
    if (answer) evaluator->RememberResult(*answer);
    if (std::optional<ExpressionError> error = evaluator->Compile(function.text)) {
      error->position += function.position;
      return *error;
    }
    // Both lists grow together, only after a successful compile, so one index serves a text and
    // its evaluator.
    graph.texts.push_back(function.text);
    graph.evaluators.push_back(std::move(evaluator));
  }
  // Needs all evaluators in place, since fitting y calls them.
  graph.window = WindowFor(graph.Functions(), ranges);
  graph.home = graph.window;
  return graph;
}
