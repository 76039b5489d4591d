/*
 * Runs the dialog that turns two entered points into y = m * x + t. Each pass reads four
 * coordinates in order and stops at the first rejected one; only a complete set reaches
 * LineThrough, whose kind decides between the equation and a message. The pass is a callback
 * without captures that declares its own points, so no coordinate carries over to the next one.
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

namespace {

constexpr const char* kTitle =
    "   Explizite Form der Geradengleichung aus zwei Punkten ermitteln               ";
constexpr const char* kVertical =
    "Geradengleichung ist unbestimmt! Die Gerade ist zur y-Achse parallel!";
constexpr const char* kSamePoint =
    "Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt!";

void Line(TextScreen& screen, const char* text) {
  screen.PrintText(text, PrintEnd::NewLine);
}

// Reads the four coordinates; false as soon as one entry is rejected.
bool ReadPoints(Console& console, Point& a, Point& b) {
  TextScreen& screen = console.Screen();
  Line(screen, "");
  Line(screen, " Koordinateneingabe für Punkt A:");
  Line(screen, "");
  Line(screen, "      Gib die X-Koordinate x_A des ersten Punktes A ein:");
  // The entry is stored before it is tested, so after a false return the points are partly filled
  // and must not be used.
  if (IsInvalidEntry(a.x = NumberField(console, 15, "x_A ="))) return false;
  Line(screen, "");
  Line(screen, "      Gib die Y-Koordinate y_A des ersten Punktes A ein:");
  if (IsInvalidEntry(a.y = NumberField(console, 15, "y_A ="))) return false;
  Line(screen, "");
  Line(screen, " Koordinateneingabe für Punkt B: ");
  Line(screen, "");
  Line(screen, "      Gib die X-Koordinate x_B des zweiten Punktes B ein:");
  if (IsInvalidEntry(b.x = NumberField(console, 15, "x_B ="))) return false;
  Line(screen, "");
  Line(screen, "      Gib die Y-Koordinate y_B des zweiten Punktes B ein:");
  // This entry is tested only after the blank line, which is therefore printed even when y_B is
  // rejected.
  b.y = NumberField(console, 15, "y_B =");
  Line(screen, "");
  return !IsInvalidEntry(b.y);
}

void ShowEquation(TextScreen& screen, Point a, Point b) {
  screen.MoveCursor(22, 8);
  screen.SetColors(kResultColors);
  const LineThroughPointsResult line = LineThrough(a, b);
  if (line.kind != LineThroughPointsResult::Kind::Line) {
    screen.MoveCursor(std::nullopt, 10);
    // Kind Line is excluded above, so whatever is not Vertical is SamePoint.
    screen.PrintText(line.kind == LineThroughPointsResult::Kind::Vertical ? kVertical : kSamePoint,
                     PrintEnd::NewLine);
    return;
  }
  screen.PrintText(" y = ", PrintEnd::Stay);
  PrintNumber(screen, line.m, PrintEnd::Stay);
  screen.PrintText("* x  ", PrintEnd::Stay);
  // The sign is printed apart from the amount: t = -3 appears as "- 3" and not as "+ -3", and t =
  // 0 gets a plus.
  screen.PrintText(line.t < 0 ? "-" : "+", PrintEnd::Stay);
  screen.PrintText(" ", PrintEnd::Stay);
  PrintNumber(screen, Abs(line.t), PrintEnd::NewLine);
}

}  // namespace

void LineThroughPoints(Console& console) {
  RepeatCalculation(console, kTitle, [](Console& c) {
    TextScreen& screen = c.Screen();
    Point a, b;
    if (ReadPoints(c, a, b)) {
      Line(screen, "");
      Line(screen, " Die Geradengleichung lautet:");
      Line(screen, "");
      ShowEquation(screen, a, b);
    } else {
      screen.MoveCursor(22, 10);
      screen.SetColors(kMessageColors);
      screen.PrintText(kRejectedEntryMessage, PrintEnd::NewLine);
    }
  });
}
