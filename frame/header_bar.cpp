/*
 * Title and date share a row because PrintEnd::Stay holds it and the move names only a column.
 */
#include "frame/header_bar.h"

#include "console/console.h"
#include "frame/idle_clock.h"

void DrawHeaderBar(Console& console, std::string_view title) {
  TextScreen& screen = console.Screen();
  screen.SetColors(15, 4);
  screen.PrintText(title, PrintEnd::Stay);
  screen.MoveCursor(std::nullopt, 70);
  screen.PrintText(DisplayDate(console), PrintEnd::NewLine);
  screen.SetColors(0, 7);
}
