/*
 * Asks for two points and prints the equation of the line through them, or a message when there is
 * none to print. RepeatCalculation receives one pass as a callback: ReadPoints fills both points,
 * and only if it succeeds does ShowEquation calculate and print. Input flows down the screen line
 * by line, while the outcome goes to row 22.
 */
#include "calc/line_through_points.h"

#include <initializer_list>

#include "calc/line_through_points_math.h"
#include "calc/point.h"
#include "console/console.h"
#include "console/screen.h"
#include "frame/calculator_screen.h"
#include "frame/number_field.h"
#include "frame/palette.h"
#include "frame/texts.h"

namespace {

namespace text = texts::line_through_points;

void Line(TextScreen& screen, std::string_view text) {
  screen.PrintText(text, PrintEnd::NewLine);
}

// Reads the four coordinates; false as soon as one entry is rejected.
bool ReadPoints(Console& console, Point& a, Point& b) {
  TextScreen& screen = console.Screen();
  Line(screen, "");
  Line(screen, In(console, text::kPointA));
  Line(screen, "");
  Line(screen, In(console, text::kXA));
  // Stores the entry and tests it in one step. Returning at once leaves the later coordinates
  // unasked and at 0.
  if (IsInvalidEntry(a.x = NumberField(console, 15, "x_A ="))) return false;
  Line(screen, "");
  Line(screen, In(console, text::kYA));
  if (IsInvalidEntry(a.y = NumberField(console, 15, "y_A ="))) return false;
  Line(screen, "");
  Line(screen, In(console, text::kPointB));
  Line(screen, "");
  Line(screen, In(console, text::kXB));
  if (IsInvalidEntry(b.x = NumberField(console, 15, "x_B ="))) return false;
  Line(screen, "");
  Line(screen, In(console, text::kYB));
  // Tested only at the end, so the closing empty line is printed after a rejected value too.
  b.y = NumberField(console, 15, "y_B =");
  Line(screen, "");
  return !IsInvalidEntry(b.y);
}

void ShowEquation(Console& console, Point a, Point b) {
  TextScreen& screen = console.Screen();
  screen.MoveCursor(22, 8);
  screen.SetColors(kResultColors);
  const LineThroughPointsResult line = LineThrough(a, b);
  if (line.kind != LineThroughPointsResult::Kind::Line) {
    screen.MoveCursor(std::nullopt, 10);
    screen.PrintText(
        In(console, line.kind == LineThroughPointsResult::Kind::Vertical ? text::kVertical
                                                                         : text::kSamePoint),
        PrintEnd::NewLine);
    return;
  }
  screen.PrintText(" y = ", PrintEnd::Stay);
  PrintNumber(screen, line.m, PrintEnd::Stay);
  screen.PrintText("* x  ", PrintEnd::Stay);
  // The sign is printed apart from the number, hence Abs below. The points (1, -1) and (3, 3) give
  // m = 2 and t = -3, shown as a minus and 3 rather than as "+ -3"; t = 0 takes the plus.
  screen.PrintText(line.t < 0 ? "-" : "+", PrintEnd::Stay);
  screen.PrintText(" ", PrintEnd::Stay);
  PrintNumber(screen, Abs(line.t), PrintEnd::NewLine);
}

}  // namespace

void LineThroughPoints(Console& console) {
  RepeatCalculation(console, In(console, text::kTitle), [](Console& c) {
    TextScreen& screen = c.Screen();
    Point a, b;
    if (ReadPoints(c, a, b)) {
      Line(screen, "");
      Line(screen, In(c, text::kEquation));
      Line(screen, "");
      ShowEquation(c, a, b);
    } else {
      // A fixed position, since the reading can stop at four different heights.
      screen.MoveCursor(22, 10);
      screen.SetColors(kMessageColors);
      screen.PrintText(In(c, texts::kRejectedEntry), PrintEnd::NewLine);
    }
  });
}
