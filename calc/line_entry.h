// Entry of one straight line in one half of a screen split at column 40:
// a choice box for the form, then slope and intercept or two points.
#pragma once

#include "calc/line_input.h"

class Console;

enum class LineSide { Left, Right };

struct LineEntry {
  enum class Outcome {
    Entered,     // `line` holds the line; colours 0 on 7 again
    Aborted,     // Esc in the choice box; the box is still on the screen
    Rejected,    // a number field delivered INVALID_ENTRY; the typed text stays
    SamePoints,  // two points with A = B, which fix no line; the entries stay
  };
  Outcome outcome = Outcome::Aborted;
  LineInput line;
};

// Reads one line in the given half. The right half draws its separator in
// row 12 to meet line 1's, so it needs the form line 1 was entered in.
// Expects colours 0 on 7 and the divider (left) or the frame for line 2 (right).
LineEntry EnterLine(Console& console, LineSide side, LineForm first_form = LineForm::Explicit);
