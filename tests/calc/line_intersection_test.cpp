/*
 * Runs LineIntersection from the first choice box to the closing dialog with scripted keys and
 * compares the finished screen with expected rows and colours. TypeLine queues the keys of one
 * line, and Calculate queues two lines and the closing Esc before it starts the run; the keys have
 * to be complete by then, as nothing is typed later. A table of passes covers the forms, the
 * special positions of two lines, extreme numbers and the ways an entry can end early. Further
 * tests look at the header, the colours, the widest numbers and a second calculation.
 */
#include "calc/line_intersection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/screen_dump.h"

namespace {

using Rows = std::vector<std::string>;

// The keys of one line: the choice in the box, then each entry with Enter.
using LineKeys = std::vector<std::string>;

void TypeLine(HeadlessPlatform& platform, const LineKeys& keys) {
  if (keys.empty()) return;
  platform.Type(keys[0]);
  for (std::size_t i = 1; i < keys.size(); ++i) platform.Type(keys[i] + "\r");
}

// One pass, then Esc in the closing dialog.
HeadlessConsole::Outcome Calculate(HeadlessConsole& h, const LineKeys& line1,
                                   const LineKeys& line2) {
  // The order of these calls is the order of the dialog. Swapped lines would still run, but the
  // halves of the screen would change places.
  TypeLine(h.platform, line1);
  TypeLine(h.platform, line2);
  h.platform.Press(KeyName::Esc);
  return h.Run(LineIntersection);
}

// Runs over the end of the row of x_B on the right.
const std::string kLongEntry(40, '1');

// One complete run: the keys for both halves and the screen they must leave behind. The rows are
// compared after the run, so they show what is still visible after the closing Esc.
struct Pass {
  const char* name;
  // For example {"2", "0", "2", "2", "0"} picks the two-point form and enters A = (0, 2) and B =
  // (2, 0), which gives m = (0 - 2) / (2 - 0) = -1 and t = 2. {"1", "-1", "4"} picks the explicit
  // form with m = -1 and t = 4.
  LineKeys line1;
  LineKeys line2;
  Rows rows_3_to_23;
};

// Some passes need exact arithmetic. With slopes 1 and 1.0000000000000002 and intercepts 0 and 1,
// x = (1 - 0) / (1 - 1.0000000000000002) = -5000000000000000, although both slopes print as 1 in
// 16 digits. With intercepts -1.7D308 and 1.7D308 the same slopes give 3.4D308 / -2D-16 =
// -1.7D+324, beyond the range of a double, as is the slope 1D300 / 1D-300 = 1D+600. For a slope of
// one third the intercept 1 - 3 * (1/3) must be exactly 0, or the two equal lines would count as
// parallel.
const Pass kPasses[] = {
    {"explicit form and two points",
     {"1", "1", "0"},
     {"2", "0", "2", "2", "0"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " y = m*x + t                           │ Gib  Punkt A ein:",
         "     │     │                           │   x_A =  0",
         "     │     └─ t=  0                    │   y_A =  2",
         "     │                                 │",
         "     └─ m =  1                         │ Gib  Punkt B ein:",
         "                                       │   x_B =  2",
         "                                       │   y_B =  0",
         "                                       ├────────────────────────────────────────",
         "                                       │ Die Geradengleichung 2 lautet:",
         "                                       │ y = m*x + t",
         "                                       │     │     │",
         "                                       │     │     └─ t=  2",
         "                                       │     │",
         "                                       │     └─ m = -1",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
         "",
         "          S = ( x_s =  1  │ y_s =  1 )",
     }},
    {"explicit form twice",
     {"1", "2", "1"},
     {"1", "-1", "4"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " y = m*x + t                           │ y = m*x + t",
         "     │     │                           │     │     │",
         "     │     └─ t=  1                    │     │     └─ t=  4",
         "     │                                 │     │",
         "     └─ m =  2                         │     └─ m = -1",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
         "",
         "          S = ( x_s =  1  │ y_s =  3 )",
     }},
    {"two points and explicit form",
     {"2", "0", "1", "1", "3"},
     {"1", "-1", "4"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " Gib  Punkt A ein:                     │ y = m*x + t",
         "   x_A =  0                            │     │     │",
         "   y_A =  1                            │     │     └─ t=  4",
         "                                       │     │",
         " Gib  Punkt B ein:                     │     └─ m = -1",
         "   x_B =  1                            │",
         "   y_B =  3                            │",
         "───────────────────────────────────────┤",
         " Die Geradengleichung 1 lautet:        │",
         " y = m*x + t                           │",
         "     │     │                           │",
         "     │     └─ t=  1                    │",
         "     │                                 │",
         "     └─ m =  2                         │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
         "",
         "          S = ( x_s =  1  │ y_s =  3 )",
     }},
    {"two points twice",
     {"2", "0", "1", "1", "3"},
     {"2", "0", "4", "4", "0"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " Gib  Punkt A ein:                     │ Gib  Punkt A ein:",
         "   x_A =  0                            │   x_A =  0",
         "   y_A =  1                            │   y_A =  4",
         "                                       │",
         " Gib  Punkt B ein:                     │ Gib  Punkt B ein:",
         "   x_B =  1                            │   x_B =  4",
         "   y_B =  3                            │   y_B =  0",
         "───────────────────────────────────────┼────────────────────────────────────────",
         " Die Geradengleichung 1 lautet:        │ Die Geradengleichung 2 lautet:",
         " y = m*x + t                           │ y = m*x + t",
         "     │     │                           │     │     │",
         "     │     └─ t=  1                    │     │     └─ t=  4",
         "     │                                 │     │",
         "     └─ m =  2                         │     └─ m = -1",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
         "",
         "          S = ( x_s =  1  │ y_s =  3 )",
     }},
    {"line 1 vertical",
     {"2", "2", "0", "2", "5"},
     {"1", "3", "1"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " Gib  Punkt A ein:                     │ y = m*x + t",
         "   x_A =  2                            │     │     │",
         "   y_A =  0                            │     │     └─ t=  1",
         "                                       │     │",
         " Gib  Punkt B ein:                     │     └─ m =  3",
         "   x_B =  2                            │",
         "   y_B =  5                            │",
         "───────────────────────────────────────┤",
         " Die Geradengleichung 1 lautet:        │",
         "                                       │",
         "   x =  2                              │",
         "                                       │",
         "                                       │",
         "                                       │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
         "",
         "          S = ( x_s =  2  │ y_s =  7 )",
     }},
    {"line 2 vertical",
     {"1", "3", "1"},
     {"2", "2", "0", "2", "5"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " y = m*x + t                           │ Gib  Punkt A ein:",
         "     │     │                           │   x_A =  2",
         "     │     └─ t=  1                    │   y_A =  0",
         "     │                                 │",
         "     └─ m =  3                         │ Gib  Punkt B ein:",
         "                                       │   x_B =  2",
         "                                       │   y_B =  5",
         "                                       ├────────────────────────────────────────",
         "                                       │ Die Geradengleichung 2 lautet:",
         "                                       │",
         "                                       │    x =  2",
         "                                       │",
         "                                       │",
         "                                       │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
         "",
         "          S = ( x_s =  2  │ y_s =  7 )",
     }},
    {"two vertical lines",
     {"2", "1", "0", "1", "5"},
     {"2", "3", "0", "3", "5"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " Gib  Punkt A ein:                     │ Gib  Punkt A ein:",
         "   x_A =  1                            │   x_A =  3",
         "   y_A =  0                            │   y_A =  0",
         "                                       │",
         " Gib  Punkt B ein:                     │ Gib  Punkt B ein:",
         "   x_B =  1                            │   x_B =  3",
         "   y_B =  5                            │   y_B =  5",
         "───────────────────────────────────────┼────────────────────────────────────────",
         " Die Geradengleichung 1 lautet:        │ Die Geradengleichung 2 lautet:",
         "                                       │",
         "   x =  1                              │    x =  3",
         "                                       │",
         "                                       │",
         "                                       │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden sind zueinander parallel ==> Es gibt keinen Schnittpunkt !",
         "",
         "",
     }},
    {"the same vertical line",
     {"2", "2", "0", "2", "5"},
     {"2", "2", "1", "2", "9"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " Gib  Punkt A ein:                     │ Gib  Punkt A ein:",
         "   x_A =  2                            │   x_A =  2",
         "   y_A =  0                            │   y_A =  1",
         "                                       │",
         " Gib  Punkt B ein:                     │ Gib  Punkt B ein:",
         "   x_B =  2                            │   x_B =  2",
         "   y_B =  5                            │   y_B =  9",
         "───────────────────────────────────────┼────────────────────────────────────────",
         " Die Geradengleichung 1 lautet:        │ Die Geradengleichung 2 lautet:",
         "                                       │",
         "   x =  2                              │    x =  2",
         "                                       │",
         "                                       │",
         "                                       │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden sind identisch ==> Jeder ihrer Punkte ist ein Schnittpunkt !",
         "",
         "",
     }},
    {"equal slopes",
     {"1", "2", "1"},
     {"1", "2", "3"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " y = m*x + t                           │ y = m*x + t",
         "     │     │                           │     │     │",
         "     │     └─ t=  1                    │     │     └─ t=  3",
         "     │                                 │     │",
         "     └─ m =  2                         │     └─ m =  2",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden sind zueinander parallel ==> Es gibt keinen Schnittpunkt !",
         "",
         "",
     }},
    {"the same line in both forms",
     {"1", "1", "0"},
     {"2", "0", "0", "1", "1"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " y = m*x + t                           │ Gib  Punkt A ein:",
         "     │     │                           │   x_A =  0",
         "     │     └─ t=  0                    │   y_A =  0",
         "     │                                 │",
         "     └─ m =  1                         │ Gib  Punkt B ein:",
         "                                       │   x_B =  1",
         "                                       │   y_B =  1",
         "                                       ├────────────────────────────────────────",
         "                                       │ Die Geradengleichung 2 lautet:",
         "                                       │ y = m*x + t",
         "                                       │     │     │",
         "                                       │     │     └─ t=  0",
         "                                       │     │",
         "                                       │     └─ m =  1",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden sind identisch ==> Jeder ihrer Punkte ist ein Schnittpunkt !",
         "",
         "",
     }},
    {"slopes 2D-16 apart",
     {"1", "1", "0"},
     {"1", "1.0000000000000002", "1"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " y = m*x + t                           │ y = m*x + t",
         "     │     │                           │     │     │",
         "     │     └─ t=  0                    │     │     └─ t=  1",
         "     │                                 │     │",
         "     └─ m =  1                         │     └─ m =  1",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
         "",
         "          S = ( x_s = -5000000000000000  │ y_s = -5000000000000000 )",
     }},
    {"the same line through other points",
     {"2", "0", "0", "3", "1"},
     {"2", "3", "1", "6", "2"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " Gib  Punkt A ein:                     │ Gib  Punkt A ein:",
         "   x_A =  0                            │   x_A =  3",
         "   y_A =  0                            │   y_A =  1",
         "                                       │",
         " Gib  Punkt B ein:                     │ Gib  Punkt B ein:",
         "   x_B =  3                            │   x_B =  6",
         "   y_B =  1                            │   y_B =  2",
         "───────────────────────────────────────┼────────────────────────────────────────",
         " Die Geradengleichung 1 lautet:        │ Die Geradengleichung 2 lautet:",
         " y = m*x + t                           │ y = m*x + t",
         "     │     │                           │     │     │",
         "     │     └─ t=  0                    │     │     └─ t=  0",
         "     │                                 │     │",
         "     └─ m =  .3333333333333333         │     └─ m =  .3333333333333333",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden sind identisch ==> Jeder ihrer Punkte ist ein Schnittpunkt !",
         "",
         "",
     }},
    {"point beyond the range",
     {"1", "1", "-1.7D308"},
     {"1", "1.0000000000000002", "1.7D308"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " y = m*x + t                           │ y = m*x + t",
         "     │     │                           │     │     │",
         "     │     └─ t= -1.7D+308             │     │     └─ t=  1.7D+308",
         "     │                                 │     │",
         "     └─ m =  1                         │     └─ m =  1",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
         "",
         "          S = ( x_s = -1.7D+324  │ y_s = -1.7D+324 )",
     }},
    {"slope beyond the range",
     {"2", "0", "0", "1D-300", "1D300"},
     {"1", "1", "0"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " Gib  Punkt A ein:                     │ y = m*x + t",
         "   x_A =  0                            │     │     │",
         "   y_A =  0                            │     │     └─ t=  0",
         "                                       │     │",
         " Gib  Punkt B ein:                     │     └─ m =  1",
         "   x_B =  1D-300                       │",
         "   y_B =  1D+300                       │",
         "───────────────────────────────────────┤",
         " Die Geradengleichung 1 lautet:        │",
         " y = m*x + t                           │",
         "     │     │                           │",
         "     │     └─ t=  0                    │",
         "     │                                 │",
         "     └─ m =  1D+600                    │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
         "",
         "          S = ( x_s =  0  │ y_s =  0 )",
     }},
    {"intercepts of 23 characters",
     {"1", "1", "3.333333333333333D-101"},
     {"2", "0", "3.333333333333333D-101", "1", "3.333333333333333D-101"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " y = m*x + t                           │ Gib  Punkt A ein:",
         "     │     │                           │   x_A =  0",
         "     │     └─ t= 3.333333333333333D-101│   y_A =  3.333333333333333D-101",
         "     │                                 │",
         "     └─ m =  1                         │ Gib  Punkt B ein:",
         "                                       │   x_B =  1",
         "                                       │   y_B =  3.333333333333333D-101",
         "                                       ├────────────────────────────────────────",
         "                                       │ Die Geradengleichung 2 lautet:",
         "                                       │ y = m*x + t",
         "                                       │     │     │",
         "                                       │     │     └─ t=  3.333333333333333D-101",
         "                                       │     │",
         "                                       │     └─ m =  0",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
         "",
         "          S = ( x_s =  0  │ y_s =  3.333333333333333D-101 )",
     }},
    // Two equal points fix no line: binary doubles took the first as the
    // line x = 1 and gave an intersection. Line 2 is not asked for.
    {"equal points in line 1",
     {"2", "1", "1", "1", "1"},
     {},
     {
         "──────── Eingabe der Geraden 1 ────────┐",
         "                                       │",
         " Gib  Punkt A ein:                     │",
         "   x_A =  1                            │",
         "   y_A =  1                            │",
         "                                       │",
         " Gib  Punkt B ein:                     │",
         "   x_B =  1                            │",
         "   y_B =  1                            │",
         "                                       │",
         "                                       │",
         "",
         "",
         "",
         "",
         "",
         "",
         "",
         "",
         "",
         "   Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt!",
     }},
    {"equal points in line 2",
     {"1", "1", "0"},
     {"2", ".5", "-2", "5E-1", "-2.0"},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " y = m*x + t                           │ Gib  Punkt A ein:",
         "     │     │                           │   x_A =  .5",
         "     │     └─ t=  0                    │   y_A = -2",
         "     │                                 │",
         "     └─ m =  1                         │ Gib  Punkt B ein:",
         "                                       │   x_B =  .5",
         "                                       │   y_B = -2",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "",
         "",
         "   Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt!",
     }},
    {"Esc in the first box",
     {"\u001b"},
     {},
     {
         "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
     }},
    {"Esc in the second box",
     {"1", "1", "0"},
     {"\u001b"},
     {
         "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
     }},
    {"rejected entry",
     {"1", "1", "0"},
     {"2", "0", "2", kLongEntry},
     {
         "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
         "                                       │",
         " y = m*x + t                           │ Gib  Punkt A ein:",
         "     │     │                           │   x_A =  0",
         "     │     └─ t=  0                    │   y_A =  2",
         "     │                                 │",
         "     └─ m =  1                         │ Gib  Punkt B ein:",
         "                                       │   x_B =? 111111111111111111111111111111",
         "1111111111                             │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "                                       │",
         "───────────────────────────────────────┴────────────────────────────────────────",
         "",
         "",
         "",
         "   Fehlerhafte Eingabe über mehr als eine Zeile !!!",
     }},
};

// Checks the text of every pass in the table. Colours, header and dialog are left to the tests
// below, so a new pass needs no more than its keys and 21 rows.
TEST(LineIntersection, PassesFromTheEntriesToTheResultOrMessage) {
  // Expected points can be recalculated by hand: y = 2x + 1 and y = -x + 4 meet where 3x = 3, so
  // at (1, 3). If one line is vertical, its x goes into the other equation: x = 2 in y = 3x + 1
  // gives 7, whichever of the two is entered first. Two vertical lines are compared by x alone: 1
  // and 3 are parallel, 2 and 2 are identical, even though their points have different y.
  for (const Pass& pass : kPasses) {
    SCOPED_TRACE(pass.name);
    // A fresh console for each pass, so no keys or screen contents carry over from the one before.
    HeadlessConsole h;
    const auto outcome = Calculate(h, pass.line1, pass.line2);
    // A dry script would mean that the program asked for more than the pass provides. The screen
    // would then show a waiting state, so the comparison is not even tried.
    ASSERT_FALSE(outcome.script_ran_dry);
    // In the rejected pass the 40 ones for x_B start in column 51, behind the divider and a label
    // of 10 columns. 30 of them reach column 80 and the other 10 wrap into columns 1 to 10 of row
    // 11, inside the left half, where they stay visible next to the divider.
    EXPECT_EQ(RowTexts(h.Screen(), 3, 23), pass.rows_3_to_23);
    // Rows 2 and 24 separate the header and the dialog from the work area; they must stay blank in
    // every pass, whatever was drawn between them.
    EXPECT_EQ(RowText(h.Screen(), 2), "");
    EXPECT_EQ(RowText(h.Screen(), 24), "");
  }
}

TEST(LineIntersection, HeaderOfSeventyFiveCharactersLeavesColumnEightyGrey) {
  HeadlessConsole h;
  // Stays empty if LineIntersection does not return. The comparison at the end then fails instead
  // of accepting some default number.
  std::optional<int> attr_after;
  TypeLine(h.platform, {"1", "1", "0"});
  TypeLine(h.platform, {"1", "2", "3"});
  // The Esc has to be queued here by hand, because this test does not go through Calculate.
  h.platform.Press(KeyName::Esc);
  // LineIntersection is wrapped in a lambda because the current attribute has to be read from the
  // console right after the return, while the run is still going on.
  h.Run([&](Console& c) {
    LineIntersection(c);
    attr_after = c.Screen().CurrentAttr();
  });
  EXPECT_EQ(RowText(h.Screen(), 1),
            "         Berechnung des Schnittpunktes zweier Geraden                03.02.2024");
  // 79 cells are 15 on 4 and the last one keeps 0 on 7, so the header's colour must stop before
  // column 80.
  EXPECT_EQ(RowColours(h.Screen(), 1), "15/4 x79, 0/7 x1");
  // The dialog's text row lies in the bottom row, from border to border 36 cells in columns 7 to
  // 42. It offers a new calculation for any key; Esc, the key used here, ends the program part
  // instead.
  EXPECT_EQ(Cells(h.Screen(), 25, 7, 42), "│ Neue Berechnung: beliebige Taste │");
  // The caller gets the screen back with 0 on 7 as the current colours, not with those of the
  // result or the dialog.
  EXPECT_EQ(attr_after, 0x70);
}

// Results and messages share the colours 15 on 2 but not the row. Parallel and identical lines
// colour row 21, a point and the error messages colour row 23, and in each case the other of the
// two rows must be 0 on 7 throughout.
TEST(LineIntersection, ResultAndMessagesInTheirColours) {
  struct Case {
    const char* name;
    LineKeys line1, line2;
    // With a point this row holds the introducing sentence, which is printed in normal colours;
    // that is why the first case expects "0/7 x80" here although the row is not blank.
    const char* row21;
    // For the point (1, 1) the coloured part is 29 cells long: one blank in column 10 and then the
    // 28 characters from "S" to the closing bracket, ending in column 38. Longer numbers would
    // widen it, so the expected lengths belong to exactly these entries.
    const char* row23;
  };
  // The rejected case joins the long entry to itself. In the left half t is typed from column 19
  // on, so 40 digits would end in column 58 and be accepted as far as the row is concerned; 80
  // digits are sure to run over it. On the right, 40 are enough.
  const Case cases[] = {
      {"point", {"1", "1", "0"}, {"1", "-1", "2"}, "0/7 x80", "0/7 x9, 15/2 x29, 0/7 x42"},
      {"parallel", {"1", "1", "0"}, {"1", "1", "2"}, "0/7 x2, 15/2 x72, 0/7 x6", "0/7 x80"},
      {"identical", {"1", "1", "0"}, {"1", "1", "0"}, "0/7 x2, 15/2 x74, 0/7 x4", "0/7 x80"},
      {"rejected", {"1", "1", kLongEntry + kLongEntry}, {}, "0/7 x80", "0/7 x2, 15/2 x50, 0/7 x28"},
      {"equal points", {"2", "3", "4", "3", "4"}, {}, "0/7 x80", "0/7 x2, 15/2 x66, 0/7 x12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole h;
    // The outcome is not looked at here. A pass that stopped too early would show up as missing
    // colour in one of the two rows.
    Calculate(h, c.line1, c.line2);
    EXPECT_EQ(RowColours(h.Screen(), 21), c.row21);
    EXPECT_EQ(RowColours(h.Screen(), 23), c.row23);
  }
}

// Numbers of 23 characters (16 digits and a three-digit exponent) fill an
// intercept's field: on the right up to column 80 without the trailing
// blank, on the left from the blank behind "t=" up to the divider.
TEST(LineIntersection, WidestNumbersStayWholeInTheirHalf) {
  // Besides the full screen text a case names one row whose colours are checked, the row that
  // holds the wide intercept: row 7 for a typed one, row 16 for a computed one.
  struct Case {
    const char* name;
    LineKeys line1, line2;
    Rows rows_3_to_23;
    int colour_row;
    // Both strings describe a field of 23 cells. The typed one on the right starts after 17 + 3 +
    // 37 = 57 cells and ends in column 80; the computed one on the left starts after 16 cells and
    // ends in column 39, directly before the divider.
    const char* colours;
  };
  // First case: y = x and y = 2x + c meet at x = -c and y = -c, with c = 1.234567890123456D-300.
  // Second case: A = (7, 2.5D-296) and B = (18, 0) give the slope -2.5D-296 / 11 = -2.27...D-297
  // and the intercept 18 * 2.27...D-297 = 4.09...D-296. Against y = -16.7x + 6 this line is almost
  // the x axis, so x is about 6 / 16.7 = .359.
  const Case cases[] = {
      {"typed intercept of line 2",
       {"1", "1", "0"},
       {"1", "2", "1234567890123456E-315"},
       {
           "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
           "                                       │",
           " y = m*x + t                           │ y = m*x + t",
           "     │     │                           │     │     │",
           "     │     └─ t=  0                    │     │     └─ t=  1.234567890123456D-300",
           "     │                                 │     │",
           "     └─ m =  1                         │     └─ m =  2",
           "                                       │",
           "                                       │",
           "                                       │",
           "                                       │",
           "                                       │",
           "                                       │",
           "                                       │",
           "                                       │",
           "                                       │",
           "───────────────────────────────────────┴────────────────────────────────────────",
           "",
           "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
           "",
           "          S = ( x_s = -1.234567890123456D-300  │ y_s = -1.234567890123456D-300 )",
       },
       7,
       "0/7 x17, 14/1 x3, 0/7 x37, 14/1 x23"},
      {"computed intercept of line 1",
       {"2", "7", "2.5E-296", "18", "0"},
       {"1", "-16.7", "6"},
       {
           "──────── Eingabe der Geraden 1 ────────┬─────── Eingabe der Geraden 2 ──────────",
           "                                       │",
           " Gib  Punkt A ein:                     │ y = m*x + t",
           "   x_A =  7                            │     │     │",
           "   y_A =  2.5D-296                     │     │     └─ t=  6",
           "                                       │     │",
           " Gib  Punkt B ein:                     │     └─ m = -16.7",
           "   x_B =  18                           │",
           "   y_B =  0                            │",
           "───────────────────────────────────────┤",
           " Die Geradengleichung 1 lautet:        │",
           " y = m*x + t                           │",
           "     │     │                           │",
           "     │     └─ t= 4.090909090909091D-296│",
           "     │                                 │",
           "     └─ m = -2.272727272727273D-297    │",
           "───────────────────────────────────────┴────────────────────────────────────────",
           "",
           "   Die Geraden 1 und 2 schneiden sich im folgenden Schnittpunkt S (x_s │ y_s):",
           "",
           "          S = ( x_s =  .3592814371257485  │ y_s =  4.009254218835057D-296 )",
       },
       16,
       "0/7 x16, 15/2 x23, 0/7 x41"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessConsole h;
    Calculate(h, c.line1, c.line2);
    // The text check would reveal a number that pushes the divider aside or wraps into the next
    // row, since either changes a neighbouring cell or row.
    EXPECT_EQ(RowTexts(h.Screen(), 3, 23), c.rows_3_to_23);
    // The colour check adds what the text cannot show: blanks that belong to the field, such as
    // the one behind "t=" on the left.
    EXPECT_EQ(RowColours(h.Screen(), c.colour_row), c.colours);
  }
}

// Goes through one complete calculation, asks for another and stops in the middle of it, so that
// the screen shows the second pass with nothing left of the first.
TEST(LineIntersection, AgainAsksBothLinesAnewOnAClearedScreen) {
  HeadlessConsole h;
  TypeLine(h.platform, {"1", "1", "0"});
  TypeLine(h.platform, {"1", "-1", "2"});
  // Answers the closing dialog: a key other than Esc starts a new calculation.
  h.platform.Type("j");
  TypeLine(h.platform, {"1", "5", "6"});
  // Started directly and not through Calculate, whose additional Esc would close the second choice
  // box and clear the screen that is to be checked.
  const auto outcome = h.Run(LineIntersection);
  ASSERT_TRUE(outcome.script_ran_dry);  // waiting in the second box
  EXPECT_EQ(RowText(h.Screen(), 9),
            "     └─ m =  5                         │ │ Esc= Abbruch                      │");
  EXPECT_EQ(RowText(h.Screen(), 7),
            "     │     └─ t=  6                    │ │ 1  = explizite Form (y = m*x + t) │");
  // These rows held the result of the first pass and, in row 25, the closing dialog. They are
  // blank only if the screen was cleared before the second pass.
  EXPECT_EQ(RowTexts(h.Screen(), 20, 25), Rows(6, ""));
}

}  // namespace
