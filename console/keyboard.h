// Chief header for input: the console with its keyboard, clock and
// commands, the line input and the number conversion.
#pragma once

#include "console/console.h"
#include "console/line_input.h"
#include "console/number_conversion.h"
