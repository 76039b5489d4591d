// The `plot` line of the pocket calculator: `plot EXPR` with up to three
// functions of x separated by ';', or `plot` alone for the last graph; and,
// among them, the ranges to show: `x=A..B`, `y=A..B` (e.g. plot x^2; x=-3..3).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "helpers/calcul/expression.h"
#include "helpers/calcul/plot_raster.h"

inline constexpr std::size_t kMaxPlotFunctions = 3;

// A function of x as calcul computes results: nothing where it has none.
using ExactFunction = std::function<std::optional<CalculNumber>(const CalculNumber&)>;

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
  // The functions as calcul computes results, for a table.
  std::vector<ExactFunction> ExactFunctions() const;
};

// The ranges a plot line asks for; each end an expression of the
// calculator (pi, ans, ...).
struct PlotRanges {
  std::optional<PlotRange> x;
  std::optional<PlotRange> y;
  // The ends of x as calcul computes them, from which a table steps exactly.
  std::optional<std::pair<CalculNumber, CalculNumber>> exact_x;
  bool Any() const { return x || y; }
};

// Takes the parts of the form `x=A..B` and `y=A..B` out of `parts`, leaving
// the functions; or the first error in them. `answer` is what ans stands for.
std::variant<PlotRanges, ExpressionError> TakeRanges(
    std::vector<PlotFunctionText>& parts, std::optional<CalculNumber> answer = std::nullopt);

// The window for `ranges`: x from -10 to 10 unless given, y as given or
// fitted to the functions over x.
PlotWindow WindowFor(const std::vector<PlotFunction>& functions, const PlotRanges& ranges);

// Compiles the functions and sets the window; or the first error, its
// position counted in the whole line. `answer` is what ans stands for.
std::variant<Graph, ExpressionError> MakeGraph(const std::vector<PlotFunctionText>& functions,
                                               std::optional<CalculNumber> answer = std::nullopt,
                                               const PlotRanges& ranges = {});
