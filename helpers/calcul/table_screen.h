// The table of values of up to three functions: columns x, y1, y2, ...
// over the whole screen, the headings in row 1, the keys and the rows in
// view in the last row.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/language.h"
#include "helpers/calcul/expression.h"
#include "helpers/calcul/plot_raster.h"
#include "helpers/calcul/table_command.h"

class Console;
class TextScreen;

struct ValueTable {
  std::vector<std::string> texts;  // the functions as typed (code page 437)
  std::vector<ExactFunction> functions;
  TableRows rows;
};

// Draws the table with `top` (counted from 0) as its first row in view.
void DrawTableScreen(TextScreen& screen, const ValueTable& table, long top, Language language);

// Shows the table until Esc: ↑ ↓ one row, Bild↑ Bild↓ one page, Pos1 Ende
// to the first and the last row.
void ShowTable(Console& console, const ValueTable& table);

// `tabelle` in the calculator: shows the table until Esc, or tells what is
// wrong with the line (`answer`: what ans stands for).
std::optional<ExpressionError> RunTableCommand(
    Console& console, const std::variant<TableCommand, ExpressionError>& command,
    std::optional<CalculNumber> answer);
