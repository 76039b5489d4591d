// Chief header for drawing: the screen model, print ends and numbers.
#pragma once

#include "console/number_format.h"
#include "console/text_screen.h"
