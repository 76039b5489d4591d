// The one table of the main menu's keys "1" to "9": each runs a routine
// or a command line.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

class Console;

using MenuRoutine = std::function<void(Console&)>;

// A command line for the system's shell; `prepare` draws the screen the
// command starts on, when it needs one.
struct MenuCommand {
  std::string line;
  MenuRoutine prepare;
};

using MenuAction = std::variant<MenuRoutine, MenuCommand>;
// A key without an entry is ignored by the menu.
using MenuTable = std::map<std::string, MenuAction>;

// Zahlwerk's own table: the pocket calculator, the two texts, the calculators.
MenuTable ZahlwerkMenuTable();

// The row of the line that names a program the shell could not run.
inline constexpr int kCommandFailureRow = 24;

// Runs the action of one entry. A command that the shell reports as not
// found (status 127) or not executable (126) gets a line naming its program
// and waits for a key; other statuses are not examined.
void RunMenuAction(Console& console, const MenuAction& action);
