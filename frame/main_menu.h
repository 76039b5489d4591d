// The main menu: start-up, the menu in two languages, its key loop and dispatch.
#pragma once

#include <functional>
#include <map>
#include <string>

class Console;

using Calculator = std::function<void(Console&)>;
// The calculators behind the menu keys "4" to "9"; a key without one is ignored.
using CalculatorTable = std::map<std::string, Calculator>;

// Runs the menu until Esc and then ends the program.
[[noreturn]] void MainMenu(Console& console, const CalculatorTable& calculators);
