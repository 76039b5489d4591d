// The frame every calculator screen shares: the red header bar with the
// date, and the passes that end in AskAgain.
#pragma once

#include <functional>
#include <string_view>

class Console;

// Prints `title` in 15 on 4 from the cursor, the date at column 70 of the
// same row with a new line, and leaves the body colours 0 on 7 set.
void DrawHeaderBar(Console& console, std::string_view title);

// Runs passes of a calculator, each on a cleared 80 x 25 screen under its
// header bar, until the user answers AskAgain with Esc.
void RepeatCalculation(Console& console, std::string_view title,
                       const std::function<void(Console&)>& pass);
