// calcul's `plot` and `tabelle` lines on arbitrary input, as the calculator
// runs them: read the line, take the ranges and the step, compile the
// functions. Nothing may end the program; a part is a piece of the line where
// it says; a range runs from a smaller to a larger finite end and a graph's
// window is the range asked for; a table has 1 to 100000 rows in a positive
// step, the last one inside the range; an error names a place in the line (at
// most one past its end) with a message that fits its row. The table is then
// drawn on a screen, from a row the input picks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/cp437.h"
#include "console/text_screen.h"
#include "helpers/calcul/plot_command.h"
#include "helpers/calcul/table_command.h"
#include "helpers/calcul/table_screen.h"

namespace {

// The calculator's line starts in column 3 of a window at most
// kMostFreeColumns wide and stays on its row.
constexpr std::size_t kLongestLine = TextScreen::kMostFreeColumns - 3;

void CheckError(const ExpressionError& error, std::string_view line) {
  if (error.has_position && error.position > line.size()) std::abort();
  bool lossless = false;
  const std::string shown = Utf8ToCp437(error.message, &lossless);
  // " (Spalte 80)" follows; the row has columns 3 to 80.
  if (!lossless || shown.empty() || shown.size() > 66) std::abort();
}

void CheckRange(const PlotRange& range) {
  if (!std::isfinite(range.min) || !std::isfinite(range.max)) std::abort();
  if (!(range.min < range.max)) std::abort();
}

// Whether the part is a range or a step, which the functions never are.
bool IsSetting(std::string_view text) {
  for (const std::string_view name : {"x", "y", "schritt"}) {
    if (!text.starts_with(name)) continue;
    const std::size_t at = text.find_first_not_of(' ', name.size());
    if (at != std::string_view::npos && text[at] == '=') return true;
  }
  return false;
}

// The parts as the line holds them: each where it says, without blanks
// around it and without ';'.
void CheckParts(const std::vector<PlotFunctionText>& parts, std::string_view line) {
  for (const PlotFunctionText& part : parts) {
    if (part.position > line.size()) std::abort();
    if (part.text.empty()) continue;
    if (line.substr(part.position, part.text.size()) != part.text) std::abort();
    if (part.text.front() == ' ' || part.text.back() == ' ') std::abort();
    if (part.text.find(';') != std::string::npos) std::abort();
  }
}

void CheckGraph(const std::variant<Graph, ExpressionError>& made,
                const std::vector<PlotFunctionText>& functions, const PlotRanges& ranges,
                std::string_view line) {
  if (const auto* error = std::get_if<ExpressionError>(&made)) {
    CheckError(*error, line);
    return;
  }
  const Graph& graph = std::get<Graph>(made);
  if (graph.texts.size() != functions.size() || graph.evaluators.size() != functions.size()) {
    std::abort();
  }
  if (functions.size() > kMaxPlotFunctions) std::abort();
  for (std::size_t i = 0; i < functions.size(); ++i) {
    if (graph.texts[i] != functions[i].text || graph.texts[i].empty()) std::abort();
  }
  CheckRange(graph.window.x);
  CheckRange(graph.window.y);
  if (graph.home != graph.window) std::abort();
  if (ranges.x && graph.window.x != *ranges.x) std::abort();
  if (ranges.y && graph.window.y != *ranges.y) std::abort();
}

// The words of the calculator's line, as the command reads them: the
// keyword after blanks, and no letter or digit right behind it.
bool StartsWithCommand(std::string_view line, std::string_view keyword) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos || line.substr(start, keyword.size()) != keyword) {
    return false;
  }
  const std::size_t behind = start + keyword.size();
  if (behind == line.size()) return true;
  const char c = line[behind];
  return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
}

void CheckPlot(std::string_view line, const std::optional<CalculNumber>& answer) {
  std::optional<std::vector<PlotFunctionText>> parts = ReadPlotCommand(line);
  if (parts.has_value() != StartsWithCommand(line, "plot")) std::abort();
  if (!parts) return;
  CheckParts(*parts, line);
  if (ReadPlotCommand(line) != parts) std::abort();
  const std::vector<PlotFunctionText> all = *parts;
  const auto taken = TakeRanges(*parts, answer);
  if (const auto* error = std::get_if<ExpressionError>(&taken)) {
    CheckError(*error, line);
    return;
  }
  const PlotRanges& ranges = std::get<PlotRanges>(taken);
  if (ranges.x) CheckRange(*ranges.x);
  if (ranges.y) CheckRange(*ranges.y);
  // What is left are the parts that are no range, in their order.
  std::size_t next = 0;
  for (const PlotFunctionText& part : *parts) {
    if (IsSetting(part.text) && part.text.front() != 's') std::abort();
    while (next < all.size() && !(all[next] == part)) ++next;
    if (next++ == all.size()) std::abort();
  }
  if (parts->empty()) return;  // the last graph, which the calculator keeps
  CheckGraph(MakeGraph(*parts, answer, ranges), *parts, ranges, line);
}

void CheckTable(std::string_view line, const std::optional<CalculNumber>& answer,
                std::uint8_t top) {
  const auto read = ReadTableCommand(line, answer);
  if (read.has_value() != StartsWithCommand(line, "tabelle")) std::abort();
  if (!read) return;
  if (const auto* error = std::get_if<ExpressionError>(&*read)) {
    CheckError(*error, line);
    return;
  }
  const TableCommand& command = std::get<TableCommand>(*read);
  CheckParts(command.functions, line);
  if (command.functions.empty()) std::abort();
  for (const PlotFunctionText& part : command.functions) {
    if (IsSetting(part.text)) std::abort();
  }
  const TableRows& rows = command.rows;
  if (rows.rows < 1 || rows.rows > kMostTableRows) std::abort();
  if (rows.step.Sign() <= 0) std::abort();
  // The last x is computed as every x is, and lies behind the first.
  if ((rows.X(rows.rows - 1) - rows.from).Sign() < 0) std::abort();

  const auto made = MakeGraph(command.functions, answer);
  CheckGraph(made, command.functions, {}, line);
  if (!std::holds_alternative<Graph>(made)) return;
  const Graph& graph = std::get<Graph>(made);
  TextScreen screen;
  DrawTableScreen(screen, {graph.texts, graph.ExactFunctions(), rows}, top % rows.rows,
                  Language::German);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  // Byte 0: whether ans has a value, which bytes 1 to 8 give (the exact
  // value of a finite double); byte 9: the table's top
  // row. The rest is the line.
  std::optional<CalculNumber> answer;
  if (data[0] & 1) {
    double value;
    std::memcpy(&value, data + 1, sizeof value);
    answer = CalculNumber::Exact(ExactNumber::FromDouble(std::isfinite(value) ? value : 0).Value());
  }
  const std::string_view rest(reinterpret_cast<const char*>(data) + 10, size - 10);
  const std::string_view line = rest.substr(0, kLongestLine);
  CheckPlot(line, answer);
  CheckTable(line, answer, data[9]);
  return 0;
}
