#include "calc/line_intersection.h"

#include <string>

#include "calc/line_entry.h"
#include "calc/line_intersection_math.h"
#include "console/console.h"
#include "console/screen.h"
#include "frame/calculator_screen.h"
#include "frame/number_field.h"
#include "frame/palette.h"
#include "frame/texts.h"

namespace {

namespace text = texts::line_intersection;

constexpr const char* kFrameBottom =
    "───────────────────────────────────────┴──────────────────────────────────────── ";

void DrawDivider(TextScreen& screen, int last_row) {
  for (int row = 3; row <= last_row; ++row) {
    screen.MoveCursor(row, 40);
    screen.PrintText("│", PrintEnd::NewLine);
  }
}

// The divider down to row 19 and the line below both halves; the tee in
// row 12 meets the separator of a line 1 entered by two points.
void DrawFrameForLineTwo(TextScreen& screen, const LineInput& first) {
  DrawDivider(screen, 19);
  if (first.form == LineForm::TwoPoints) {
    screen.MoveCursor(12, 40);
    screen.PrintText("┤", PrintEnd::NewLine);
  }
  screen.MoveCursor(19, 1);
  screen.PrintText(kFrameBottom, PrintEnd::NewLine);
}

void ShowIntersection(Console& console, const Intersection& s) {
  TextScreen& screen = console.Screen();
  screen.MoveCursor(21, 3);
  if (s.kind != Intersection::Kind::Point) {
    screen.SetColors(kMessageColors);
    screen.PrintText(
        In(console, s.kind == Intersection::Kind::Parallel ? text::kParallel : text::kIdentical),
        PrintEnd::NewLine);
    return;
  }
  screen.SetColors(kBodyColors);
  screen.PrintText(In(console, text::kResultHeading), PrintEnd::NewLine);
  screen.MoveCursor(23, 10);
  screen.SetColors(kResultColors);
  screen.PrintText(" S = ( x_s = ", PrintEnd::Stay);
  PrintNumber(screen, s.x, PrintEnd::Stay);
  screen.PrintText(" │ y_s = ", PrintEnd::Stay);
  PrintNumber(screen, s.y, PrintEnd::Stay);
  screen.PrintText(")", PrintEnd::NewLine);
}

// Esc in a choice box: everything below the header goes.
void BlankBody(TextScreen& screen) {
  screen.SetColors(kBodyColors);
  for (int row = 3; row <= 23; ++row) {
    screen.MoveCursor(row, 1);
    screen.PrintText(std::string(80, ' '), PrintEnd::NewLine);
  }
}

// An entry that ended early: a rejected number, or two equal points.
void ShowEntryMessage(TextScreen& screen, std::string_view message) {
  screen.MoveCursor(23, 3);
  screen.SetColors(kMessageColors);
  screen.PrintText(message, PrintEnd::NewLine);
}

// One pass below the header: both lines, then the point, a message, or
// the blanked body after Esc.
void Pass(Console& console) {
  TextScreen& screen = console.Screen();
  DrawDivider(screen, 13);
  const LineEntry first = EnterLine(console, LineSide::Left);
  LineEntry second;
  if (first.outcome == LineEntry::Outcome::Entered) {
    DrawFrameForLineTwo(screen, first.line);
    second = EnterLine(console, LineSide::Right, first.line.form);
  }
  const LineEntry::Outcome outcome =
      first.outcome == LineEntry::Outcome::Entered ? second.outcome : first.outcome;
  switch (outcome) {
    case LineEntry::Outcome::Entered:
      ShowIntersection(console, Intersect(first.line, second.line));
      break;
    case LineEntry::Outcome::Aborted:
      BlankBody(screen);
      break;
    case LineEntry::Outcome::Rejected:
      ShowEntryMessage(screen, In(console, texts::kRejectedEntry));
      break;
    case LineEntry::Outcome::SamePoints:
      ShowEntryMessage(screen, In(console, text::kSamePoints));
      break;
  }
}

}  // namespace

void LineIntersection(Console& console) {
  RepeatCalculation(console, In(console, text::kTitle), Pass);
  console.Screen().SetColors(kBodyColors);
}
