// The `plot` line of the pocket calculator: `plot EXPR` with up to three
// functions of x separated by ';', or `plot` alone for the last graph.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "helpers/calcul/expression.h"
#include "helpers/calcul/plot_raster.h"

inline constexpr std::size_t kMaxPlotFunctions = 3;

// One function as typed (code page 437) and where it starts in the line.
struct PlotFunctionText {
  std::string text;
  std::size_t position;
  bool operator==(const PlotFunctionText&) const = default;
};

// The functions of a plot line (none for `plot` alone); nothing when the
// line is no plot command and is evaluated as an expression.
std::optional<std::vector<PlotFunctionText>> ReadPlotCommand(std::string_view line);

// Compiled functions of x and the window shown onto them.
struct Graph {
  std::vector<std::string> texts;  // code page 437, blanks around them removed
  std::vector<std::unique_ptr<ExpressionEvaluator>> evaluators;
  PlotWindow window;
  // The window the graph started in, which 0 brings back.
  PlotWindow home;

  std::vector<PlotFunction> Functions() const;
};

// Compiles the functions and sets the default window; or the first error,
// its position counted in the whole line. `answer` is what ans stands for.
std::variant<Graph, ExpressionError> MakeGraph(const std::vector<PlotFunctionText>& functions,
                                               std::optional<double> answer = std::nullopt);
