/*
 * Redraws the whole screen for each pass, hands it to the caller's function and repeats while
 * AskAgain returns true; the first pass runs unasked.
 */
#include "frame/calculator_screen.h"

#include "console/console.h"
#include "frame/idle_clock.h"
#include "frame/palette.h"
#include "frame/waiting_dialogs.h"

void DrawHeaderBar(Console& console, std::string_view title) {
  TextScreen& screen = console.Screen();
  screen.SetColors(kHeaderColors);
  screen.PrintText(title, PrintEnd::Stay);
  screen.MoveCursor(std::nullopt, 70);
  screen.PrintText(DisplayDate(console), PrintEnd::NewLine);
  screen.SetColors(kBodyColors);
}

void RepeatCalculation(Console& console, std::string_view title,
                       const std::function<void(Console&)>& pass) {
  TextScreen& screen = console.Screen();
  do {
    // AskAgain leaves its own colours set, so the body pair has to be back before the screen is
    // cleared.
    screen.SetColors(kBodyColors);
    screen.SetScreenSize(80, 25);
    screen.ClearScreen();
    DrawHeaderBar(console, title);
    pass(console);
  } while (AskAgain(console, 25));
}
