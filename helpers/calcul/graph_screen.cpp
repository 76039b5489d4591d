#include "helpers/calcul/graph_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "console/key.h"
#include "console/keyboard.h"
#include "console/number_format.h"
#include "console/text_screen.h"
#include "frame/palette.h"

namespace {

// Every colour of the graph screen. The curves' colours also serve as
// backgrounds (two curves in one cell), so they are among colours 0-7.
struct GraphColours {
  ColorPair legend;  // row 1
  ColorPair footer;  // row 25
  ColorPair area;    // the empty plot area, axes and tick labels
  std::array<std::uint8_t, kMaxPlotFunctions> curves;
};
constexpr GraphColours kColours{kGraphLegendColors, kBarColors, kGraphAreaColors,
                                kGraphCurveColors};

// What a key does on the graph screen.
enum class GraphAction {
  MoveLeft,
  MoveRight,
  MoveUp,
  MoveDown,
  ZoomIn,
  ZoomOut,
  Reset,
  Back,
  None
};

GraphAction ActionFor(const Key& typed) {
  const Key key = typed.Unshifted();
  if (key == KeyName::Esc) return GraphAction::Back;
  if (key == KeyName::Left) return GraphAction::MoveLeft;
  if (key == KeyName::Right) return GraphAction::MoveRight;
  if (key == KeyName::Up) return GraphAction::MoveUp;
  if (key == KeyName::Down) return GraphAction::MoveDown;
  if (typed == Key::Character('+')) return GraphAction::ZoomIn;
  if (typed == Key::Character('-')) return GraphAction::ZoomOut;
  if (typed == Key::Character('0')) return GraphAction::Reset;
  return GraphAction::None;
}

constexpr int kAreaFirstRow = 2;
constexpr int kAreaRows = kPlotPointRows / 2;
constexpr int kColumns = TextScreen::kColumns;

// Code page 437 glyphs.
constexpr std::uint8_t kUpperHalf = 0xDF;   // ▀
constexpr std::uint8_t kLowerHalf = 0xDC;   // ▄
constexpr std::uint8_t kFullBlock = 0xDB;   // █
constexpr std::uint8_t kHorizontal = 0xC4;  // ─
constexpr std::uint8_t kVertical = 0xB3;    // │
constexpr std::uint8_t kCross = 0xC5;       // ┼
constexpr std::uint8_t kTickDown = 0xC2;    // ┬
constexpr std::uint8_t kTickUp = 0xC1;      // ┴
constexpr std::uint8_t kTickRight = 0xC3;   // ├
constexpr std::uint8_t kTickLeft = 0xB4;    // ┤

// About this many steps between tick labels across the width and height.
constexpr int kXDivisions = 10;
constexpr int kYDivisions = 5;

void Put(TextScreen& screen, int row, int column, std::uint8_t ch, ColorPair colours) {
  screen.MoveCursor(row, column);
  screen.SetColors(colours);
  screen.WriteChar(ch);
}

// A number as the number format writes it, without the blank that stands
// for a plus sign.
std::string ShortNumber(double value) {
  std::string text = FormatNumber(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// The plot area behind the curves: axes, tick marks and labels (code page
// 437), row by row.
using Backdrop = std::array<std::array<std::uint8_t, kColumns>, kAreaRows>;

bool Covered(const PlotRaster& raster, int row, int column) {
  return raster.At(column, 2 * row) != PlotRaster::kEmpty ||
         raster.At(column, 2 * row + 1) != PlotRaster::kEmpty;
}

// Writes a label where all its cells are still blank and no curve passes:
// half a label would be misread ("2" for "-2").
void PlaceLabel(Backdrop& backdrop, const PlotRaster& raster, int row, int column,
                const std::string& label) {
  const int length = static_cast<int>(label.size());
  if (row < 0 || row >= kAreaRows || column < 0 || column + length > kColumns) return;
  for (int i = 0; i < length; ++i) {
    if (backdrop[row][column + i] != ' ' || Covered(raster, row, column + i)) return;
  }
  for (int i = 0; i < length; ++i) backdrop[row][column + i] = static_cast<std::uint8_t>(label[i]);
}

Backdrop MakeBackdrop(const PlotWindow& window, const PlotRaster& raster) {
  Backdrop backdrop;
  for (auto& row : backdrop) row.fill(' ');
  const std::optional<int> axis_point_row = PointRowOf(window, 0);
  std::optional<int> axis_row;
  if (axis_point_row) axis_row = *axis_point_row / 2;
  const std::optional<int> axis_column = ColumnOf(window, 0);
  if (axis_row) backdrop[*axis_row].fill(kHorizontal);
  if (axis_column) {
    for (int row = 0; row < kAreaRows; ++row) {
      backdrop[row][*axis_column] = row == axis_row ? kCross : kVertical;
    }
  }
  // x labels below the x axis (above it in the last row), or along the
  // bottom when the axis is out of view.
  const bool labels_below = !axis_row || *axis_row < kAreaRows - 1;
  const int x_label_row = !axis_row ? kAreaRows - 1 : labels_below ? *axis_row + 1 : *axis_row - 1;
  for (double x : TickValues(window.x, kXDivisions)) {
    const std::optional<int> column = ColumnOf(window, x);
    if (!column || *column == axis_column) continue;
    if (axis_row) backdrop[*axis_row][*column] = labels_below ? kTickDown : kTickUp;
    const std::string label = ShortNumber(x);
    PlaceLabel(backdrop, raster, x_label_row, *column - static_cast<int>(label.size()) / 2, label);
  }
  // y labels right of the y axis (left of it at the right edge), or along
  // the left edge when the axis is out of view.
  for (double y : TickValues(window.y, kYDivisions)) {
    const std::optional<int> point_row = PointRowOf(window, y);
    if (!point_row || *point_row / 2 == axis_row) continue;
    const int row = *point_row / 2;
    const std::string label = ShortNumber(y);
    const int length = static_cast<int>(label.size());
    if (!axis_column) {
      PlaceLabel(backdrop, raster, row, 0, label);
    } else if (*axis_column + 1 + length <= kColumns) {
      backdrop[row][*axis_column] = kTickRight;
      PlaceLabel(backdrop, raster, row, *axis_column + 1, label);
    } else {
      backdrop[row][*axis_column] = kTickLeft;
      PlaceLabel(backdrop, raster, row, *axis_column - length, label);
    }
  }
  return backdrop;
}

void DrawArea(TextScreen& screen, const Graph& graph) {
  const PlotRaster raster = Rasterise(graph.Functions(), graph.window);
  const Backdrop backdrop = MakeBackdrop(graph.window, raster);
  for (int row = 0; row < kAreaRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int top = raster.At(column, 2 * row);
      const int bottom = raster.At(column, 2 * row + 1);
      const int screen_row = kAreaFirstRow + row;
      const std::uint8_t background = kColours.area.background;
      if (top == PlotRaster::kEmpty && bottom == PlotRaster::kEmpty) {
        Put(screen, screen_row, column + 1, backdrop[row][column], kColours.area);
      } else if (top == bottom) {
        Put(screen, screen_row, column + 1, kFullBlock, {kColours.curves[top], background});
      } else if (bottom == PlotRaster::kEmpty) {
        Put(screen, screen_row, column + 1, kUpperHalf, {kColours.curves[top], background});
      } else if (top == PlotRaster::kEmpty) {
        Put(screen, screen_row, column + 1, kLowerHalf, {kColours.curves[bottom], background});
      } else {
        // Two curves meet: the upper one in front, the lower one behind.
        Put(screen, screen_row, column + 1, kUpperHalf,
            {kColours.curves[top], kColours.curves[bottom]});
      }
    }
  }
}

void PrintAt(TextScreen& screen, int row, int column, std::string_view cp437, ColorPair colours) {
  screen.MoveCursor(row, column);
  screen.SetColors(colours);
  screen.PrintItem(cp437, PrintEnd::Stay);
}

// Row 1: each function behind a block in its colour; long ones are cut so
// that all of them fit.
void DrawLegend(TextScreen& screen, const Graph& graph) {
  PrintAt(screen, 1, 1, std::string(kColumns, ' '), kColours.legend);
  const int count = static_cast<int>(graph.texts.size());
  const int share = (kColumns - 1) / std::max(count, 1);
  const std::string prefix = Utf8ToCp437("█ y = ");
  int column = 2;
  for (int i = 0; i < count; ++i) {
    const std::size_t room = static_cast<std::size_t>(share) - prefix.size() - 2;
    std::string text = graph.texts[i];
    if (text.size() > room) text = text.substr(0, room - 3) + "...";
    PrintAt(screen, 1, column, prefix.substr(0, 1),
            {kColours.curves[i], kColours.legend.background});
    PrintAt(screen, 1, column + 1, prefix.substr(1) + text, kColours.legend);
    column += share;
  }
}

std::string RangeText(const PlotRange& range) {
  return ShortNumber(range.min) + " .. " + ShortNumber(range.max);
}

// Row 25: the keys, in words where there is room, and the current ranges.
void DrawFooter(TextScreen& screen, const PlotWindow& window) {
  const std::string ranges = "│ x: " + RangeText(window.x) + " │ y: " + RangeText(window.y);
  std::string text = Utf8ToCp437(" Esc: zurück │ ←→↑↓ schieben │ +/- Zoom │ 0 Anfang " + ranges);
  if (text.size() > kColumns) text = Utf8ToCp437(" Esc: zurück │ ←→↑↓ + - 0 " + ranges);
  text.resize(kColumns, ' ');
  PrintAt(screen, 25, 1, text, kColours.footer);
}

bool Usable(const PlotRange& range) {
  const double scale = std::max({1e-300, std::fabs(range.min), std::fabs(range.max)});
  return std::isfinite(range.Span()) && range.Span() > scale * 1e-12;
}

}  // namespace

void DrawGraphScreen(TextScreen& screen, const Graph& graph) {
  screen.HideCursor();
  DrawLegend(screen, graph);
  DrawArea(screen, graph);
  DrawFooter(screen, graph.window);
  screen.MoveCursor(1, 1);
}

void ShowGraph(Console& console, Graph& graph) {
  TextScreen& screen = console.Screen();
  DrawGraphScreen(screen, graph);
  for (;;) {
    PlotWindow window = graph.window;
    switch (ActionFor(console.WaitKey())) {
      case GraphAction::Back:
        return;
      case GraphAction::MoveLeft:
        window = Moved(window, -1, 0);
        break;
      case GraphAction::MoveRight:
        window = Moved(window, 1, 0);
        break;
      case GraphAction::MoveUp:
        window = Moved(window, 0, 1);
        break;
      case GraphAction::MoveDown:
        window = Moved(window, 0, -1);
        break;
      case GraphAction::ZoomIn:
        window = Zoomed(window, 2);
        break;
      case GraphAction::ZoomOut:
        window = Zoomed(window, 0.5);
        break;
      case GraphAction::Reset:
        window = DefaultWindow(graph.Functions());
        break;
      case GraphAction::None:
        continue;
    }
    // Beyond the doubles' range or resolution the window stays.
    if (!Usable(window.x) || !Usable(window.y)) {
      console.Beep();
      continue;
    }
    if (window == graph.window) continue;
    graph.window = window;
    DrawGraphScreen(screen, graph);
  }
}

std::optional<ExpressionError> Plotter::Run(Console& console,
                                            const std::vector<PlotFunctionText>& functions,
                                            std::size_t line_length, std::optional<double> answer) {
  if (functions.empty()) {
    if (!last_) return ExpressionError{"Noch kein Graph: zuerst z.B. plot x^2", line_length};
  } else {
    std::variant<Graph, ExpressionError> graph = MakeGraph(functions, answer);
    if (ExpressionError* error = std::get_if<ExpressionError>(&graph)) return std::move(*error);
    last_ = std::move(std::get<Graph>(graph));
  }
  ShowGraph(console, *last_);
  return std::nullopt;
}
