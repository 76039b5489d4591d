// The graph screen of the pocket calculator's `plot`, on a screen of any
// size: the legend in row 1, the plot area below it (two points per cell),
// the keys and the current ranges in the last row.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "console/language.h"
#include "helpers/calcul/expression.h"
#include "helpers/calcul/plot_command.h"

class Console;
class TextScreen;

// Draws the whole screen for the graph and its window.
void DrawGraphScreen(TextScreen& screen, const Graph& graph, Language language);

// Shows the graph until Esc: arrows move the window by a quarter, + and -
// zoom around its centre, y fits the y range to the curves, 0 goes back to
// the window the graph started in; a new screen size draws it anew. t, n,
// h, w, s and Tab examine the graph (graph_examination.h).
void ShowGraph(Console& console, Graph& graph);

// `plot` in the calculator; keeps the last graph for `plot` alone (or with
// ranges only).
class Plotter {
 public:
  // Shows the graph of a plot line's parts (functions and ranges) until
  // Esc, or tells what is wrong with the line (`line_length`: where `plot`
  // alone is reported; `answer`: what ans stands for).
  std::optional<ExpressionError> Run(Console& console,
                                     const std::vector<PlotFunctionText>& functions,
                                     std::size_t line_length,
                                     std::optional<CalculNumber> answer = std::nullopt);

 private:
  std::optional<Graph> last_;
};
