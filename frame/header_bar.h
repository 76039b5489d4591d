// The red header bar of every calculator screen, with the date at column 70.
#pragma once

#include <string_view>

class Console;

// Prints `title` in 15 on 4 from the cursor, the date at column 70 of the
// same row with a new line, and leaves the body colours 0 on 7 set.
void DrawHeaderBar(Console& console, std::string_view title);
