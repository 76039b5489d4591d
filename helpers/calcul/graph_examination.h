// What a pupil does with a graph after drawing it: trace a curve column by
// column, and find its zeros, high and low points, inflection points and
// the intersections of two curves, each marked on the graph and listed in
// the footer. The graph screen hands its keys here first.
#pragma once

#include <optional>
#include <vector>

#include "console/language.h"
#include "helpers/calcul/plot_analysis.h"
#include "helpers/calcul/plot_command.h"

struct Key;
class TextScreen;

// Where the graph screen put its parts.
struct GraphArea {
  int columns;
  int area_rows;  // rows of the plot area, from `first_row` on
  int first_row;
  int footer_row;
  PlotGrid Grid() const { return {columns, 2 * area_rows}; }
};

class GraphExamination {
 public:
  // The footers speak `language`.
  explicit GraphExamination(Language language) : language_(language) {}

  enum class Outcome {
    NotMine,  // a key of the graph screen itself (the examination has ended)
    Redraw,   // draw the graph (its window may have moved), then Draw
    Table,    // show the table of what is drawn, then draw again
  };

  // Handles a key: t traces, n h w s search, Tab shows the table; while a
  // trace or a search is shown, ← → (Shift: ten), ↑ ↓ and Esc are its own.
  Outcome Handle(const Key& key, Graph& graph, const GraphArea& area);
  // The cursor or the marks over the drawn graph, and the footer about them.
  void Draw(TextScreen& screen, const Graph& graph, const GraphArea& area) const;

 private:
  enum class Mode { Off, Trace, Points };
  Outcome Trace(const Key& key, Graph& graph, const GraphArea& area);
  Outcome Points(const Key& key);
  void Search(PointSearchKind kind, const Graph& graph, const GraphArea& area);

  Language language_;
  Mode mode_ = Mode::Off;
  // The trace: the curve and the column, whose middle is the x traced.
  int curve_ = 0;
  int column_ = 0;
  // The points found, the one in the footer.
  PointSearchKind kind_ = PointSearchKind::Zeros;
  PointSearch found_;
  int selected_ = 0;
  bool single_curve_ = false;  // intersections asked of one curve
};
