// The last row of the graph screen in a window of any width: a footer's
// forms from the fullest to the shortest, and the first that fits.
#pragma once

#include <string>
#include <vector>

// The first of `forms` (UTF-8) that fits `columns`, as code page 437 bytes
// filled with blanks to the width; the last one cut when none fits.
std::string FittedFooter(const std::vector<std::string>& forms, int columns);
// Whether one of `forms` fits `columns` whole.
bool AnyFits(const std::vector<std::string>& forms, int columns);
