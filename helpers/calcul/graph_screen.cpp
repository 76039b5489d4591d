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
#include "frame/calcul_texts.h"
#include "frame/palette.h"
#include "helpers/calcul/graph_examination.h"
#include "helpers/calcul/graph_footer.h"
#include "helpers/calcul/table_screen.h"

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
  FitY,
  Redraw,
  Back,
  None
};

GraphAction ActionFor(const Key& typed) {
  const Key key = typed.Unshifted();
  if (key == KeyName::Esc) return GraphAction::Back;
  if (key == KeyName::Resize) return GraphAction::Redraw;
  if (key == KeyName::Left) return GraphAction::MoveLeft;
  if (key == KeyName::Right) return GraphAction::MoveRight;
  if (key == KeyName::Up) return GraphAction::MoveUp;
  if (key == KeyName::Down) return GraphAction::MoveDown;
  if (typed == Key::Character('+')) return GraphAction::ZoomIn;
  if (typed == Key::Character('-')) return GraphAction::ZoomOut;
  if (typed == Key::Character('0')) return GraphAction::Reset;
  if (typed == Key::Character('y') || typed == Key::Character('Y')) return GraphAction::FitY;
  return GraphAction::None;
}

// Where the parts of the graph screen go on a screen of any size: the
// legend in row 1, the plot area below it, the footer in the last row.
struct GraphLayout {
  explicit GraphLayout(const TextScreen& screen)
      : columns(screen.Columns()), area_rows(screen.Rows() - 2), footer_row(screen.Rows()) {}
  int columns;
  int area_rows;
  int footer_row;
  static constexpr int kAreaFirstRow = 2;
  PlotGrid Grid() const { return {columns, 2 * area_rows}; }
};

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

// Columns per x step and rows per y step at the least: on the 80 x 25
// screen about 10 steps across and 5 up.
constexpr int kColumnsPerXStep = 8;
constexpr int kRowsPerYStep = 4;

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

// Whether a curve runs flat through a cell: one of its points there has a
// neighbour of the same curve at the same height on either side (one side
// at the area's edge). Labels give way to such cells, so that a level
// stretch of a curve is never cut by them.
bool FlatAt(const PlotRaster& raster, int row, int column) {
  const int columns = raster.Grid().columns;
  for (int point_row : {2 * row, 2 * row + 1}) {
    const int curve = raster.At(column, point_row);
    if (curve == PlotRaster::kEmpty) continue;
    const bool left = column == 0 || raster.At(column - 1, point_row) == curve;
    const bool right = column == columns - 1 || raster.At(column + 1, point_row) == curve;
    if (left && right) return true;
  }
  return false;
}

// The plot area behind the curves: axes and tick marks (code page 437), and
// the tick labels, which are drawn over the curves so that none is lost,
// except where a curve runs flat.
class Backdrop {
 public:
  explicit Backdrop(const PlotRaster& raster)
      : raster_(raster),
        columns_(raster.Grid().columns),
        rows_(raster.Grid().point_rows / 2),
        cells_(static_cast<std::size_t>(columns_ * rows_), ' '),
        label_(cells_.size(), false) {}

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  std::uint8_t At(int row, int column) const { return cells_[Index(row, column)]; }
  bool IsLabel(int row, int column) const { return label_[Index(row, column)]; }
  void Set(int row, int column, std::uint8_t ch) { cells_[Index(row, column)] = ch; }
  // A tick mark, which belongs to its label and shows over a curve too.
  void SetTick(int row, int column, std::uint8_t ch) { Mark(row, column, ch); }

  // Whether `length` cells from `column` lie in the area, cross no other
  // label and no flat stretch of a curve.
  bool Free(int row, int column, int length) const {
    if (row < 0 || row >= rows_ || column < 0 || column + length > columns_) return false;
    for (int i = column; i < column + length; ++i) {
      if ((IsLabel(row, i) && At(row, i) != ' ') || FlatAt(raster_, row, i)) return false;
    }
    return true;
  }

  // Writes a label from `column` on where it is Free, with a blank on
  // either side where the area is blank and no curve runs flat (so that it
  // stands apart from a curve passing by); false where it is not Free.
  bool PlaceLabel(int row, int column, const std::string& text) {
    const int length = static_cast<int>(text.size());
    if (!Free(row, column, length)) return false;
    for (int i = 0; i < length; ++i) Mark(row, column + i, static_cast<std::uint8_t>(text[i]));
    for (int side : {column - 1, column + length}) {
      if (side >= 0 && side < columns_ && At(row, side) == ' ' && !FlatAt(raster_, row, side)) {
        Mark(row, side, ' ');
      }
    }
    return true;
  }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row * columns_ + column);
  }
  void Mark(int row, int column, std::uint8_t ch) {
    cells_[Index(row, column)] = ch;
    label_[Index(row, column)] = true;
  }

  const PlotRaster& raster_;
  int columns_;
  int rows_;
  std::vector<std::uint8_t> cells_;
  std::vector<bool> label_;
};

struct XLabel {
  int column;  // of the tick
  int start;   // of the label
  std::string text;
};

// The x ticks with their labels centred under them, as many as fit with a
// blank between neighbours and none across the y axis.
std::vector<XLabel> XLabels(const PlotWindow& window, PlotGrid grid,
                            std::optional<int> axis_column) {
  for (int divisions = std::max(1, grid.columns / kColumnsPerXStep); divisions >= 1; --divisions) {
    std::vector<XLabel> labels;
    for (double x : TickValues(window.x, divisions)) {
      const std::optional<int> column = ColumnOf(window, x, grid);
      if (!column || column == axis_column) continue;
      std::string text = ShortNumber(x);
      const int start = *column - static_cast<int>(text.size()) / 2;
      labels.push_back({*column, start, std::move(text)});
    }
    bool apart = true;
    int free_from = 0;  // the first column the next label may take
    for (const XLabel& label : labels) {
      const int end = label.start + static_cast<int>(label.text.size());
      if (label.start < free_from || label.start < 0 || end > grid.columns) apart = false;
      if (axis_column && label.start <= *axis_column && *axis_column < end) apart = false;
      free_from = end + 1;
    }
    if (apart) return labels;
  }
  return {};
}

Backdrop MakeBackdrop(const PlotWindow& window, const PlotRaster& raster) {
  const PlotGrid grid = raster.Grid();
  Backdrop backdrop(raster);
  const int rows = backdrop.Rows();
  const std::optional<int> axis_point_row = PointRowOf(window, 0, grid);
  std::optional<int> axis_row;
  if (axis_point_row) axis_row = *axis_point_row / 2;
  const std::optional<int> axis_column = ColumnOf(window, 0, grid);
  if (axis_row) {
    for (int column = 0; column < grid.columns; ++column) {
      backdrop.Set(*axis_row, column, kHorizontal);
    }
  }
  if (axis_column) {
    for (int row = 0; row < rows; ++row) {
      backdrop.Set(row, *axis_column, row == axis_row ? kCross : kVertical);
    }
  }
  // x labels below the x axis (above it in the last row), or along the
  // bottom when the axis is out of view; a label that would cut a flat
  // curve there takes the other side of the axis (the top row), or is left
  // out when that has one too. Its tick mark points to it.
  const bool labels_below = !axis_row || *axis_row < rows - 1;
  const int x_label_row = !axis_row ? rows - 1 : labels_below ? *axis_row + 1 : *axis_row - 1;
  const int other_row = !axis_row ? 0 : labels_below ? *axis_row - 1 : *axis_row + 1;
  for (const XLabel& label : XLabels(window, grid, axis_column)) {
    const int length = static_cast<int>(label.text.size());
    bool below = labels_below;
    if (!backdrop.PlaceLabel(x_label_row, label.start, label.text) && other_row != x_label_row &&
        backdrop.Free(other_row, label.start, length)) {
      backdrop.PlaceLabel(other_row, label.start, label.text);
      below = other_row > x_label_row;
    }
    if (axis_row) backdrop.SetTick(*axis_row, label.column, below ? kTickDown : kTickUp);
  }
  // y labels right of the y axis, a blank after the tick mark (left of it
  // at the right edge, or where a curve runs flat on the right), or along
  // the left edge when the axis is out of view (the right edge where a
  // curve runs flat on the left). Where a curve runs flat on both sides the
  // label is left out, and so is its tick mark on a flat curve.
  // A step spans several rows, so no y label shares the x labels' row
  // while the x axis is in view.
  for (double y : TickValues(window.y, std::max(1, rows / kRowsPerYStep))) {
    const std::optional<int> point_row = PointRowOf(window, y, grid);
    if (!point_row || *point_row / 2 == axis_row) continue;
    const int row = *point_row / 2;
    const std::string label = ShortNumber(y);
    const int length = static_cast<int>(label.size());
    if (!axis_column) {
      if (!backdrop.PlaceLabel(row, 0, label))
        backdrop.PlaceLabel(row, grid.columns - length, label);
      continue;
    }
    if (!backdrop.Free(row, *axis_column, 1)) continue;
    const bool right_fits = *axis_column + 2 + length <= grid.columns;
    if (right_fits && backdrop.PlaceLabel(row, *axis_column + 2, label)) {
      backdrop.SetTick(row, *axis_column, kTickRight);
    } else if (backdrop.PlaceLabel(row, *axis_column - 1 - length, label)) {
      backdrop.SetTick(row, *axis_column, kTickLeft);
    } else if (right_fits) {
      backdrop.SetTick(row, *axis_column, kTickRight);
    } else {
      backdrop.SetTick(row, *axis_column, kTickLeft);
    }
  }
  return backdrop;
}

void DrawArea(TextScreen& screen, const Graph& graph, const GraphLayout& layout) {
  const PlotRaster raster = Rasterise(graph.Functions(), graph.window, layout.Grid());
  const Backdrop backdrop = MakeBackdrop(graph.window, raster);
  const std::uint8_t background = kColours.area.background;
  for (int row = 0; row < layout.area_rows; ++row) {
    const int screen_row = GraphLayout::kAreaFirstRow + row;
    for (int column = 0; column < layout.columns; ++column) {
      const int top = raster.At(column, 2 * row);
      const int bottom = raster.At(column, 2 * row + 1);
      if (backdrop.IsLabel(row, column) ||
          (top == PlotRaster::kEmpty && bottom == PlotRaster::kEmpty)) {
        Put(screen, screen_row, column + 1, backdrop.At(row, column), kColours.area);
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
void DrawLegend(TextScreen& screen, const Graph& graph, const GraphLayout& layout) {
  PrintAt(screen, 1, 1, std::string(static_cast<std::size_t>(layout.columns), ' '),
          kColours.legend);
  const int count = static_cast<int>(graph.texts.size());
  const int share = (layout.columns - 1) / std::max(count, 1);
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

// Digits of the range ends in the footer: enough for any window one can
// move or zoom to, few enough for the footer (pi shows as 3.141593).
constexpr int kRangeDigits = 7;

std::string RangeEnd(double value) {
  std::string text = FormatNumber(value, kRangeDigits);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string RangeText(const PlotRange& range) {
  return RangeEnd(range.min) + " .. " + RangeEnd(range.max);
}

// A key hint of the footer, in words and in short.
struct KeyHint {
  Text words;
  Text brief;
};
constexpr std::array<KeyHint, 5> kKeyHints = {{
    {texts::calcul::kBack, texts::calcul::kBack},
    {texts::calcul::kMove, {"←→↑↓", "←→↑↓"}},
    {texts::calcul::kZoom, {"+ -", "+ -"}},
    {texts::calcul::kStart, {"0", "0"}},
    {texts::calcul::kFitY, texts::calcul::kFitY},
}};

// The last row: the keys, in words where there is room, and the current
// ranges, which are always shown.
void DrawFooter(TextScreen& screen, const PlotWindow& window, const GraphLayout& layout,
                Language language) {
  const std::string ranges = "│ x: " + RangeText(window.x) + " │ y: " + RangeText(window.y);
  // In short, the hints of single keys stand together: "←→↑↓ + - 0".
  const auto keys = [language](bool in_words) {
    std::string text;
    bool after_key = false;
    for (const KeyHint& hint : kKeyHints) {
      const std::string_view words = hint.words.In(language);
      const std::string_view brief = hint.brief.In(language);
      const bool key = !in_words && brief != words;
      text += text.empty() ? " " : key && after_key ? " " : " │ ";
      text += in_words ? words : brief;
      after_key = key;
    }
    return text + " ";
  };
  // Built by appending: GCC 12 warns wrongly (-Wrestrict) about `"..." + std::string`.
  std::string back = " ";
  back += texts::calcul::kBack.In(language);
  back += ' ';
  back += ranges;
  // The ranges stay in view: the hints shorten, and at last only Esc is left.
  PrintAt(screen, layout.footer_row, 1,
          FittedFooter({keys(true) + ranges, keys(false) + ranges, back, " Esc " + ranges},
                       layout.columns),
          kColours.footer);
}

bool Usable(const PlotRange& range) {
  const double scale = std::max({1e-300, std::fabs(range.min), std::fabs(range.max)});
  return std::isfinite(range.Span()) && range.Span() > scale * 1e-12;
}

}  // namespace

void DrawGraphScreen(TextScreen& screen, const Graph& graph, Language language) {
  const GraphLayout layout(screen);
  screen.HideCursor();
  DrawLegend(screen, graph, layout);
  DrawArea(screen, graph, layout);
  DrawFooter(screen, graph.window, layout, language);
  screen.MoveCursor(1, 1);
}

void ShowGraph(Console& console, Graph& graph) {
  TextScreen& screen = console.Screen();
  // The trace and the point searches take their keys first.
  GraphExamination examination(console.TextLanguage());
  const auto area = [&screen] {
    const GraphLayout layout(screen);
    return GraphArea{layout.columns, layout.area_rows, GraphLayout::kAreaFirstRow,
                     layout.footer_row};
  };
  const auto draw = [&] {
    DrawGraphScreen(screen, graph, console.TextLanguage());
    examination.Draw(screen, graph, area());
  };
  draw();
  for (;;) {
    const Key key = [&console] {
      const TabReading reading_tab(console);  // Tab opens the table
      return console.WaitKey();
    }();
    switch (examination.Handle(key, graph, area())) {
      case GraphExamination::Outcome::Redraw:
        draw();
        continue;
      case GraphExamination::Outcome::Table:
        ShowTable(console, {graph.texts, graph.ExactFunctions(), RowsOver(graph.window.x, 20)});
        draw();
        continue;
      case GraphExamination::Outcome::NotMine:
        break;
    }
    PlotWindow window = graph.window;
    switch (ActionFor(key)) {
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
        window = graph.home;
        break;
      case GraphAction::FitY:
        window.y = FittedYRange(graph.Functions(), window.x);
        break;
      case GraphAction::Redraw:
        // The window took a new size; the plane's window stays as it was.
        draw();
        continue;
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
    draw();
  }
}

std::optional<ExpressionError> Plotter::Run(Console& console,
                                            const std::vector<PlotFunctionText>& functions,
                                            std::size_t line_length,
                                            std::optional<CalculNumber> answer) {
  std::vector<PlotFunctionText> parts = functions;
  std::variant<PlotRanges, ExpressionError> taken = TakeRanges(parts, answer);
  if (ExpressionError* error = std::get_if<ExpressionError>(&taken)) return std::move(*error);
  const PlotRanges& ranges = std::get<PlotRanges>(taken);
  if (parts.empty()) {
    // `plot` alone, or with ranges only: the last graph, there.
    if (!last_) return ExpressionError{texts::calcul::kNoGraphYet, line_length};
    if (ranges.Any()) {
      PlotRanges over = ranges;
      if (!over.x) over.x = last_->window.x;
      last_->window = WindowFor(last_->Functions(), over);
      last_->home = last_->window;
    }
  } else {
    std::variant<Graph, ExpressionError> graph = MakeGraph(parts, answer, ranges);
    if (ExpressionError* error = std::get_if<ExpressionError>(&graph)) return std::move(*error);
    last_ = std::move(std::get<Graph>(graph));
  }
  ShowGraph(console, *last_);
  return std::nullopt;
}
