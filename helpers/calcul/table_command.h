// The `tabelle` line of the pocket calculator: `tabelle EXPR` with up to
// three functions of x separated by ';', and among them optionally the x
// range as plot takes it (`x=A..B`) and a step `schritt=S` (A, B and S are
// expressions such as -pi or 0.5).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "helpers/calcul/expression.h"
#include "helpers/calcul/plot_command.h"

inline constexpr PlotRange kDefaultTableRange{-10, 10};

// More rows than this would take long to compute and no one reads them.
inline constexpr long kMostTableRows = 100000;

// The x values of a table: from `from` on in steps of `step`, `rows` of
// them, each computed as from + row * step (no sum of rounded steps).
struct TableRows {
  CalculNumber from;
  CalculNumber step;
  long rows;
  CalculNumber X(long row) const { return from + CalculNumber::Exact(row) * step; }
};

// A table as typed: the functions, and the x values it runs over.
struct TableCommand {
  std::vector<PlotFunctionText> functions;
  TableRows rows;
};

// Nothing when the line is no table command; otherwise the command, or what
// is wrong with it (its position counted in the whole line). `answer` is
// what ans stands for in the range and the step.
std::optional<std::variant<TableCommand, ExpressionError>> ReadTableCommand(
    std::string_view line, std::optional<CalculNumber> answer = std::nullopt);

// The rows over a range in a round step, about `rows` of them, for the
// table of a graph's window.
TableRows RowsOver(const PlotRange& range, int rows);
