#include "helpers/calcul/graph_examination.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "console/key.h"
#include "console/text_screen.h"
#include "frame/calcul_texts.h"
#include "frame/palette.h"
#include "helpers/calcul/evaluator_curve.h"
#include "helpers/calcul/graph_footer.h"
#include "helpers/calcul/point_text.h"

namespace {

// calcul's number format: 15 digits, as its results.
constexpr int kDigits = 15;
// Columns the trace cursor moves per arrow key with Shift held; without Shift it is 1.
constexpr int kShiftStep = 10;
// Counts the dots too: a function of 20 characters is shown as its first 13 and "...".
constexpr std::size_t kLongestName = 16;
constexpr std::uint8_t kCursorGlyph = 0xC5;  // ┼
constexpr std::uint8_t kPointGlyph = 0x04;   // ♦
constexpr ColorPair kMarkColours{0, 7};      // black on the area's grey
constexpr ColorPair kCurrentColours{15, 0};  // the point in the footer, the cursor
constexpr ColorPair kFooterColours = kBarColors;

const Key kTraceKey = Key::Character('t');
const Key kTableKey = KeyName::Tab;

struct SearchKey {
  Key key;
  PointSearchKind kind;
  Text name;   // in the footer
  Text brief;  // in the footer of a narrow window
};
const SearchKey kSearchKeys[] = {
    {Key::Character('n'), PointSearchKind::Zeros, texts::calcul::kZeros, texts::calcul::kZeros},
    {Key::Character('h'), PointSearchKind::Extrema, texts::calcul::kExtrema,
     texts::calcul::kExtremaBrief},
    {Key::Character('w'), PointSearchKind::Inflections, texts::calcul::kInflections,
     texts::calcul::kInflectionsBrief},
    {Key::Character('s'), PointSearchKind::Intersections, texts::calcul::kIntersections,
     texts::calcul::kIntersections},
};

const SearchKey* SearchKeyFor(const Key& key) {
  for (const SearchKey& s : kSearchKeys) {
    if (key == s.key) return &s;
  }
  return nullptr;
}

const SearchKey& SearchKeyOf(PointSearchKind kind) {
  for (const SearchKey& s : kSearchKeys) {
    if (s.kind == kind) return s;
  }
  return kSearchKeys[0];
}

std::string_view PointName(PointKind kind, Language language) {
  switch (kind) {
    case PointKind::High:
      return texts::calcul::kHighPoint.In(language);
    case PointKind::Low:
      return texts::calcul::kLowPoint.In(language);
    default:
      return "";
  }
}

// A value with at most `digits` significant digits.
std::string Number(double value, int digits, Language language) {
  if (!std::isfinite(value)) return std::string(texts::calcul::kUndefined.In(language));
  return PointText(value, digits);
}

// The fewest digits a footer's number is cut to before its forms give up.
constexpr int kFewestFooterDigits = 1;

// The footer's forms (fullest first) with their numbers cut to at most
// `digits` digits: full digits in the shortest form that fits before fewer
// digits in a fuller one, so that no number is ever cut.
void DrawFooterWithNumbers(TextScreen& screen, const GraphArea& area,
                           const std::function<std::vector<std::string>(int digits)>& forms);

// Curves count from 0 inside and from 1 on the screen: curve 0 is "y1".
std::string CurveName(int curve) {
  // Built by appending: GCC 12 warns wrongly (-Wrestrict) about `"..." + std::string`.
  std::string name = "y";
  name += std::to_string(curve + 1);
  return name;
}

// The x a column stands for: the shortest decimal that falls into it (a
// column of 0 .. .1667 traces 0), nearest its middle where there are
// several, so that x reads short and exact and y is the value at the x
// shown. The column's middle where none of a hundredth of its width does.
double ColumnX(const PlotWindow& window, int column, const PlotGrid& grid) {
  const double width = window.x.Span() / grid.columns;
  const double left = window.x.min + column * width;
  const double middle = left + width / 2;
  constexpr double kFinestShare = 1e-2;
  const int top =
      static_cast<int>(std::ceil(std::log10(std::max(
          {std::fabs(left), std::fabs(left + width), std::numeric_limits<double>::min()})))) +
      1;
  for (int power = top; std::pow(10.0, power) >= width * kFinestShare; --power) {
    const double step = std::pow(10.0, power);
    const double nearest = std::round(middle / step);
    for (const double n : {nearest, nearest - 1, nearest + 1}) {
      char text[48];
      std::snprintf(text, sizeof text, "%.0fe%d", n, power);
      const double x = std::strtod(text, nullptr);
      if (ColumnOf(window, x, grid) == column) return x;
    }
  }
  return middle;
}

// Draws nothing when x or y has no place in the grid. A screen row holds two point rows, so point
// rows 6 and 7 both land on first_row + 3; the column counts from 0 and the screen from 1, hence
// the + 1.
void PutMark(TextScreen& screen, const Graph& graph, const GraphArea& area, double x, double y,
             std::uint8_t glyph, ColorPair colours) {
  const PlotGrid grid = area.Grid();
  const std::optional<int> column = ColumnOf(graph.window, x, grid);
  const std::optional<int> point_row = PointRowOf(graph.window, y, grid);
  if (!column || !point_row) return;
  screen.MoveCursor(area.first_row + *point_row / 2, *column + 1);
  screen.SetColors(colours);
  screen.WriteChar(glyph);
}

// The footer in the first of its forms (fullest first) that fits.
void DrawFooterText(TextScreen& screen, const GraphArea& area,
                    const std::vector<std::string>& forms) {
  screen.MoveCursor(area.footer_row, 1);
  screen.SetColors(kFooterColours);
  screen.PrintItem(FittedFooter(forms, area.columns), PrintEnd::Stay);
}

void DrawFooterWithNumbers(TextScreen& screen, const GraphArea& area,
                           const std::function<std::vector<std::string>(int digits)>& forms) {
  int digits = kDigits;
  while (digits > kFewestFooterDigits && !AnyFits(forms(digits), area.columns)) --digits;
  DrawFooterText(screen, area, forms(digits));
}

std::vector<AnalysedCurve> AnalysedCurves(const Graph& graph) {
  std::vector<AnalysedCurve> curves;
  for (const std::unique_ptr<ExpressionEvaluator>& evaluator : graph.evaluators) {
    curves.push_back(CurveFromEvaluator(*evaluator));
  }
  return curves;
}

// Both edges count as inside; a y that is NaN fails both comparisons and is outside.
bool InWindow(const PlotWindow& window, const CurvePoint& p) {
  return p.y >= window.y.min && p.y <= window.y.max;
}

}  // namespace

// The keys for trace and searches are tested before the mode, so they switch straight from one
// mode to the other, and the key of the running mode ends it.
GraphExamination::Outcome GraphExamination::Handle(const Key& key, Graph& graph,
                                                   const GraphArea& area) {
  if (key == kTableKey) return Outcome::Table;
  // `area` must already have the new size: going from 120 to 80 columns, a cursor in column 100
  // moves to 79.
  if (key == KeyName::Resize) {
    // The trace and the points stay; the cursor stays within the columns.
    column_ = std::min(column_, area.columns - 1);
    return Outcome::Redraw;
  }
  if (key == kTraceKey) {
    if (mode_ == Mode::Trace) {
      mode_ = Mode::Off;
      return Outcome::Redraw;
    }
    // Each trace starts afresh on the first curve in the middle, so an index left from an earlier
    // graph with more curves is not reused.
    mode_ = Mode::Trace;
    curve_ = 0;
    column_ = area.columns / 2;
    return Outcome::Redraw;
  }
  if (const SearchKey* search = SearchKeyFor(key)) {
    if (mode_ == Mode::Points && kind_ == search->kind) {
      mode_ = Mode::Off;
      return Outcome::Redraw;
    }
    Search(search->kind, graph, area);
    return Outcome::Redraw;
  }
  switch (mode_) {
    case Mode::Trace:
      return Trace(key, graph, area);
    case Mode::Points:
      return Points(key);
    case Mode::Off:
      break;
  }
  return Outcome::NotMine;
}

// Needs at least one curve, as the curve count is a divisor below.
GraphExamination::Outcome GraphExamination::Trace(const Key& key, Graph& graph,
                                                  const GraphArea& area) {
  const Key plain = key.Unshifted();
  const int step = key.modifiers & Key::kShift ? kShiftStep : 1;
  const int curves = static_cast<int>(graph.texts.size());
  if (plain == KeyName::Esc) {
    mode_ = Mode::Off;
    return Outcome::Redraw;
  }
  if (plain == KeyName::Up || plain == KeyName::Down) {
    // Adding curves - 1 steps back without going negative: with 3 curves, Up from curve 0 gives (0
    // + 2) % 3 = 2.
    curve_ = (curve_ + (plain == KeyName::Down ? 1 : curves - 1)) % curves;
    return Outcome::Redraw;
  }
  if (plain == KeyName::Left || plain == KeyName::Right) {
    column_ += plain == KeyName::Right ? step : -step;
    // At the edge the window moves along by a quarter of its columns, so
    // that the cursor keeps standing on column middles.
    const int quarter = std::max(area.columns / 4, 1);
    const double width = graph.window.x.Span() / area.columns;
    // Window and column shift by the same amount, so the x aimed at is kept: on 80 columns, 79 +
    // 10 = 89 becomes column 69 in a window 20 columns further right. Narrow areas can need
    // several rounds, and the minimum quarter of 1 makes each round progress.
    while (column_ < 0 || column_ >= area.columns) {
      const int shift = column_ < 0 ? -quarter : quarter;
      graph.window.x = {graph.window.x.min + shift * width, graph.window.x.max + shift * width};
      column_ -= shift;
    }
    return Outcome::Redraw;
  }
  // Any other key ends the trace and is the graph screen's.
  mode_ = Mode::Off;
  return Outcome::NotMine;
}

GraphExamination::Outcome GraphExamination::Points(const Key& key) {
  const Key plain = key.Unshifted();
  const int count = static_cast<int>(found_.points.size());
  if (plain == KeyName::Esc) {
    mode_ = Mode::Off;
    return Outcome::Redraw;
  }
  if ((plain == KeyName::Left || plain == KeyName::Right) && count > 0) {
    selected_ = (selected_ + (plain == KeyName::Right ? 1 : count - 1)) % count;
    return Outcome::Redraw;
  }
  // With no points the arrows are still taken, so the message stays instead of the mode ending.
  if (plain == KeyName::Left || plain == KeyName::Right) return Outcome::Redraw;
  mode_ = Mode::Off;
  return Outcome::NotMine;
}

void GraphExamination::Search(PointSearchKind kind, const Graph& graph, const GraphArea& area) {
  mode_ = Mode::Points;
  kind_ = kind;
  selected_ = 0;
  single_curve_ = kind == PointSearchKind::Intersections && graph.texts.size() < 2;
  found_ = SearchPoints(kind, AnalysedCurves(graph), graph.window.x, area.columns);
  // Only the points in view: above or below the window they are not drawn.
  std::erase_if(found_.points, [&](const CurvePoint& p) { return !InWindow(graph.window, p); });
}

void GraphExamination::Draw(TextScreen& screen, const Graph& graph, const GraphArea& area) const {
  if (mode_ == Mode::Trace) {
    const double x = ColumnX(graph.window, column_, area.Grid());
    const double y = graph.evaluators[static_cast<std::size_t>(curve_)]->ValueAt(x);
    if (std::isfinite(y)) PutMark(screen, graph, area, x, y, kCursorGlyph, kCurrentColours);
    // A long function is cut, so that x and y stay in view.
    std::string function = graph.texts[static_cast<std::size_t>(curve_)];
    if (function.size() > kLongestName) function = function.substr(0, kLongestName - 3) + "...";
    // Narrower: without the function, then without the arrows.
    const std::string trace = std::string(texts::calcul::kTrace.In(language_)) + CurveName(curve_);
    const std::string end(texts::calcul::kEndKey.In(language_));
    DrawFooterWithNumbers(screen, area, [&](int digits) -> std::vector<std::string> {
      const std::string values =
          " │ x = " + Number(x, kDigits, language_) + " │ y = " + Number(y, digits, language_);
      return {trace + " = " + Cp437ToUtf8(function) + values + " │ ←→ ↑↓ │ t" + end,
              trace + values + " │ ←→ ↑↓ │ t" + end, trace + values + " │ t Esc"};
    });
    return;
  }
  if (mode_ != Mode::Points) return;
  const SearchKey& search = SearchKeyOf(kind_);
  const std::string name(search.name.In(language_));
  const std::string brief(search.brief.In(language_));
  const std::string end(texts::calcul::kEndKey.In(language_));
  std::string message;
  if (single_curve_) {
    message = texts::calcul::kTwoCurvesNeeded.In(language_);
  } else if (found_.notice == SearchNotice::TooMany) {
    message = texts::calcul::kTooMany.In(language_);
  } else if (found_.notice == SearchNotice::Stretch) {
    message = texts::calcul::kStretch.In(language_);
  } else if (found_.points.empty()) {
    message = texts::calcul::kNoneInView.In(language_);
  }
  if (!message.empty()) {
    DrawFooterText(
        screen, area,
        {" " + name + ": " + message + " │" + end, " " + brief + ": " + message + " │ Esc"});
    return;
  }
  for (std::size_t i = 0; i < found_.points.size(); ++i) {
    const CurvePoint& p = found_.points[i];
    const bool current = static_cast<int>(i) == selected_;
    PutMark(screen, graph, area, p.x, p.y, kPointGlyph, current ? kCurrentColours : kMarkColours);
  }
  const CurvePoint& p = found_.points[static_cast<std::size_t>(selected_)];
  const std::string number = std::to_string(selected_ + 1);
  const std::string count = std::to_string(found_.points.size());
  const std::string of(texts::calcul::kOf.In(language_));
  DrawFooterWithNumbers(screen, area, [&](int digits) -> std::vector<std::string> {
    std::string point = " │ ";
    if (const std::string_view kind = PointName(p.kind, language_); !kind.empty()) {
      point += std::string(kind) + " ";
    }
    point += '(';
    point += Number(p.x, std::min(p.x_digits, digits), language_);
    point += " | ";
    point += Number(p.y, std::min(p.y_digits, digits), language_);
    point += ") ";
    point += CurveName(p.curve);
    if (p.other >= 0) {
      point += ' ';
      point += CurveName(p.other);
    }
    // Narrower: the short name, "1/2" and Esc alone, then only the point.
    return {" " + name + ": " + number + of + count + point + " │ ←→ │" + end,
            " " + brief + ": " + number + "/" + count + point + " │ ←→ │ Esc",
            " " + number + "/" + count + point + " │ Esc"};
  });
}
