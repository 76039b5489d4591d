/*
 * Shows function values page by page and lets the keys move through them. RunTableCommand compiles
 * the typed functions into a graph and hands them with the x rows to ShowTable, whose loop holds
 * the index of the top row. When that index changes, DrawTableScreen repaints the whole screen but
 * computes just the rows in view, so a drawing does not take longer because the table has more
 * rows. Layout and page height are worked out from the screen's present size at each drawing.
 */
#include "helpers/calcul/table_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/key.h"
#include "console/keyboard.h"
#include "console/number_format.h"
#include "console/text_screen.h"
#include "frame/calcul_texts.h"
#include "frame/palette.h"
#include "helpers/calcul/result_text.h"

namespace {

constexpr ColorPair kHeadingColours = kGraphLegendColors;
constexpr ColorPair kValueColours = kBodyColors;
constexpr ColorPair kFooterColours = kBarColors;
// calcul's number format: 15 digits, as its results.
constexpr int kDigits = 15;
constexpr std::uint8_t kHorizontal = 0xC4;  // ─
constexpr std::uint8_t kVertical = 0xB3;    // │
constexpr std::uint8_t kCross = 0xC5;       // ┼

// The rows of values: from row 3 to the one above the footer.
constexpr int kFirstValueRow = 3;
// Two heading rows and the footer are taken off: 25 screen rows leave 22, rows 3 to 24. At least
// 1, so that a page key still moves on a tiny window.
int PageRows(const TextScreen& screen) {
  return std::max(screen.Rows() - kFirstValueRow, 1);
}

// The greatest top that still fills the page: 41 rows at 22 a page give 19, showing rows 20 to 41.
// A table shorter than the page gives 0, which also keeps the bounds of ShowTable's clamp in
// order.
long LastTop(const TextScreen& screen, const ValueTable& table) {
  return std::max(table.rows.rows - PageRows(screen), 0L);
}

void PrintAt(TextScreen& screen, int row, int column, std::string_view cp437, ColorPair colours) {
  screen.MoveCursor(row, column);
  screen.SetColors(colours);
  screen.PrintItem(cp437, PrintEnd::Stay);
}

// A value as wide as its column at most: 15 digits where they fit, fewer
// in a narrow column.
std::string ValueText(const std::optional<CalculNumber>& value, int width, Language language) {
  if (!value) {
    return std::string(
        texts::calcul::kUndefined.In(language).substr(0, static_cast<std::size_t>(width)));
  }
  for (int digits = kDigits; digits > 1; --digits) {
    const std::string text = DecimalText(*value, digits);
    if (static_cast<int>(text.size()) <= width) return text;
  }
  return DecimalText(*value, 1);
}

// The columns: x, then each function, sharing the width; each column
// begins with a separator but the first.
struct Layout {
  int columns;  // how many
  int width;    // of each, with its separator
};

// Whole division: 80 columns and three functions give four columns of 20; with two functions each
// column gets 26 and the last 2 places stay blank.
Layout LayoutOf(const TextScreen& screen, const ValueTable& table) {
  const int columns = static_cast<int>(table.functions.size()) + 1;
  return {columns, screen.Columns() / columns};
}

// One row of the screen: `cells` written into the columns, a separator
// before each but the first.
std::string RowText(const TextScreen& screen, const Layout& layout,
                    const std::vector<std::string>& cells, std::uint8_t separator) {
  std::string text(static_cast<std::size_t>(screen.Columns()), ' ');
  for (int c = 0; c < layout.columns; ++c) {
    const std::size_t start = static_cast<std::size_t>(c * layout.width);
    if (c > 0) text[start] = static_cast<char>(separator);
    // A blank after the separator, then the cell.
    const std::string& cell = cells[static_cast<std::size_t>(c)];
    const std::size_t offset = c > 0 ? 2 : 1;
    // The separator and its blank take 2 of the width, so a full cell ends just before the next
    // separator. As many characters are replaced as are put in, which keeps the row as long as the
    // screen is wide.
    const std::size_t room = static_cast<std::size_t>(layout.width) - 2;
    text.replace(start + offset, std::min(cell.size(), room), cell.substr(0, room));
  }
  return text;
}

void DrawHeadings(TextScreen& screen, const ValueTable& table, const Layout& layout) {
  std::vector<std::string> cells{" x"};
  for (std::size_t i = 0; i < table.texts.size(); ++i) {
    // Built by appending: GCC 12 warns wrongly (-Wrestrict) about `"..." + std::string`.
    std::string cell = "y";
    cell += std::to_string(i + 1);
    cell += " = ";
    cell += table.texts[i];
    const std::size_t room = static_cast<std::size_t>(layout.width) - 2;
    // At a width of 20 the room is 18, so a longer heading keeps 15 characters and the dots.
    if (cell.size() > room && room > 3) cell = cell.substr(0, room - 3) + "...";
    cells.push_back(cell);
  }
  PrintAt(screen, 1, 1, RowText(screen, layout, cells, kVertical), kHeadingColours);
  std::string rule(static_cast<std::size_t>(screen.Columns()), static_cast<char>(kHorizontal));
  for (int c = 1; c < layout.columns; ++c) {
    rule[static_cast<std::size_t>(c * layout.width)] = static_cast<char>(kCross);
  }
  PrintAt(screen, 2, 1, rule, kHeadingColours);
}

void DrawFooter(TextScreen& screen, const ValueTable& table, long top, Language language) {
  const long last = std::min(top + PageRows(screen), table.rows.rows);
  const std::string where = std::string(texts::calcul::kRows.In(language)) +
                            std::to_string(top + 1) + "-" + std::to_string(last) +
                            std::string(texts::calcul::kOf.In(language)) +
                            std::to_string(table.rows.rows);
  // Converted before it is sized, since a character of several bytes in UTF-8 is one byte in code
  // page 437 and resize is to count screen columns.
  std::string text = Utf8ToCp437(std::string(texts::calcul::kTableKeys.In(language)) + where);
  text.resize(static_cast<std::size_t>(screen.Columns()), ' ');
  PrintAt(screen, screen.Rows(), 1, text, kFooterColours);
}

}  // namespace

void DrawTableScreen(TextScreen& screen, const ValueTable& table, long top, Language language) {
  screen.HideCursor();
  const Layout layout = LayoutOf(screen, table);
  DrawHeadings(screen, table, layout);
  const int width = layout.width - 2;
  for (int r = 0; r < PageRows(screen); ++r) {
    const long row = top + r;
    std::vector<std::string> cells;
    if (row < table.rows.rows) {
      // Stays empty when computing x fails; the row is still drawn, with x and every function
      // shown as undefined.
      std::optional<CalculNumber> x;
      try {
        x = table.rows.X(row);
      } catch (const CalculationFailure&) {
      }
      cells.push_back(ValueText(x, width, language));
      for (const ExactFunction& f : table.functions) {
        cells.push_back(ValueText(x ? f(*x) : std::nullopt, width, language));
      }
    } else {
      // Rows past the table's end are painted blank, so nothing of an earlier drawing stays there.
      cells.assign(static_cast<std::size_t>(layout.columns), "");
    }
    PrintAt(screen, kFirstValueRow + r, 1, RowText(screen, layout, cells, kVertical),
            kValueColours);
  }
  DrawFooter(screen, table, top, language);
  screen.MoveCursor(1, 1);
}

void ShowTable(Console& console, const ValueTable& table) {
  TextScreen& screen = console.Screen();
  long top = 0;
  DrawTableScreen(screen, table, top, console.TextLanguage());
  for (;;) {
    const Key key = console.WaitKey();
    const long page = PageRows(screen);
    long next = top;
    if (key == KeyName::Esc) return;
    if (key == KeyName::Up) next = top - 1;
    if (key == KeyName::Down) next = top + 1;
    if (key == KeyName::PageUp) next = top - page;
    if (key == KeyName::PageDown) next = top + page;
    if (key == KeyName::Home) next = 0;
    if (key == KeyName::End) next = LastTop(screen, table);
    // The last top is worked out again at each key, so a resize that makes the page taller pulls
    // the view back: with 41 rows, top 19 becomes 11 once 30 fit.
    next = std::clamp(next, 0L, LastTop(screen, table));
    if (key == KeyName::Resize || next != top) {
      top = next;
      DrawTableScreen(screen, table, top, console.TextLanguage());
    }
  }
}

std::optional<ExpressionError> RunTableCommand(
    Console& console, const std::variant<TableCommand, ExpressionError>& command,
    std::optional<CalculNumber> answer) {
  if (const auto* error = std::get_if<ExpressionError>(&command)) return *error;
  const TableCommand& typed = std::get<TableCommand>(command);
  // Errors in the functions themselves come up here, before the table is drawn, and go back to the
  // caller like those of the line.
  std::variant<Graph, ExpressionError> graph = MakeGraph(typed.functions, answer);
  if (const auto* error = std::get_if<ExpressionError>(&graph)) return *error;
  const Graph& compiled = std::get<Graph>(graph);
  ShowTable(console, {compiled.texts, compiled.ExactFunctions(), typed.rows});
  return std::nullopt;
}
