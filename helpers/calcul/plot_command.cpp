#include "helpers/calcul/plot_command.h"

#include <algorithm>

namespace {

constexpr std::string_view kKeyword = "plot";

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The part without the blanks around it, and where that starts.
PlotFunctionText Trimmed(std::string_view line, std::size_t begin, std::size_t end) {
  while (begin < end && line[begin] == ' ') ++begin;
  while (end > begin && line[end - 1] == ' ') --end;
  return {std::string(line.substr(begin, end - begin)), begin};
}

}  // namespace

std::optional<std::vector<PlotFunctionText>> ReadPlotCommand(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  if (line.substr(start, kKeyword.size()) != kKeyword) return std::nullopt;
  std::size_t begin = start + kKeyword.size();
  // `plotx` or `plot2` is a name, not the command.
  if (begin < line.size() && IsNameCharacter(line[begin])) return std::nullopt;
  std::vector<PlotFunctionText> functions;
  if (Trimmed(line, begin, line.size()).text.empty()) return functions;
  for (;;) {
    const std::size_t end = std::min(line.find(';', begin), line.size());
    PlotFunctionText part = Trimmed(line, begin, end);
    // An empty part is reported where it stands.
    if (part.text.empty()) part.position = end;
    functions.push_back(std::move(part));
    if (end == line.size()) break;
    begin = end + 1;
  }
  return functions;
}

std::vector<PlotFunction> Graph::Functions() const {
  std::vector<PlotFunction> functions;
  for (const std::unique_ptr<ExpressionEvaluator>& evaluator : evaluators) {
    ExpressionEvaluator* f = evaluator.get();
    functions.push_back([f](double x) { return f->ValueAt(x); });
  }
  return functions;
}

std::variant<Graph, ExpressionError> MakeGraph(const std::vector<PlotFunctionText>& functions,
                                               std::optional<double> answer) {
  if (functions.size() > kMaxPlotFunctions) {
    return ExpressionError{"Höchstens drei Funktionen, getrennt durch ';'",
                           functions[kMaxPlotFunctions].position};
  }
  Graph graph;
  for (const PlotFunctionText& function : functions) {
    if (function.text.empty()) {
      return ExpressionError{"Hier fehlt eine Funktion, z.B. plot x^2; 2*x+1", function.position};
    }
    auto evaluator = std::make_unique<ExpressionEvaluator>(ExpressionEvaluator::Names::WithX);
    if (answer) evaluator->RememberResult(*answer);
    if (std::optional<ExpressionError> error = evaluator->Compile(function.text)) {
      error->position += function.position;
      return *error;
    }
    graph.texts.push_back(function.text);
    graph.evaluators.push_back(std::move(evaluator));
  }
  graph.window = DefaultWindow(graph.Functions());
  graph.home = graph.window;
  return graph;
}
