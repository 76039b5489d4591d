/*
 * Measures the formatted number first, then chooses between PrintNumber and printing the bare
 * text.
 */
#include "frame/fitted_number.h"

#include <string>

#include "console/number_format.h"

void PrintFittedNumber(TextScreen& screen, const ExactNumber& value, int last_column,
                       PrintEnd end) {
  const std::string text = FormatNumber(value);
  const int width = static_cast<int>(text.size());
  const int column = screen.RawColumn();
  const int last_text_column = column + width - 1;
  if (screen.LineFull() ||
      (last_text_column <= last_column && last_text_column + 1 <= screen.Columns())) {
    PrintNumber(screen, value, end);
    return;
  }
  // From column 10 a text of 5 ends at 14; with `last_column` 13 it starts at 9 instead.
  if (last_text_column == last_column + 1 && column > 1) {
    screen.MoveCursor(std::nullopt, column - 1);
  }
  screen.PrintItem(text, end);
}
