// The main menu: start-up, the menu in two languages, its key loop and dispatch.
#pragma once

#include "menu/menu_table.h"

class Console;

// Runs the menu until Esc and then ends the program.
[[noreturn]] void MainMenu(Console& console);
// The same over another table (tests put their own routines in).
[[noreturn]] void MainMenu(Console& console, const MenuTable& table);
