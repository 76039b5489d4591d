// The last row of the graph screen in a window of any width: a footer's
// forms from the fullest to the shortest, and the first that fits.
#pragma once

#include <initializer_list>
#include <string>

// The first of `forms` (UTF-8) that fits `columns`, as code page 437 bytes
// filled with blanks to the width; the last one cut when none fits.
std::string FittedFooter(std::initializer_list<std::string> forms, int columns);
