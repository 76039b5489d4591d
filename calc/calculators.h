// The calculators behind the menu keys.
#pragma once

#include "frame/main_menu.h"

CalculatorTable Calculators();
