// The main menu's one table: each line with its key, its label in German
// and in English, and what the key does (a routine, a command line, or the
// other language).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/key.h"
#include "console/language.h"

class Console;

using MenuRoutine = std::function<void(Console&)>;

// A command line: a helper program and its arguments; `prepare` draws the screen the
// command starts on, when it needs one. From the English menu the command
// runs as `english_line` (unless empty) with " --english" added.
struct MenuCommand {
  std::string line;
  MenuRoutine prepare;
  std::string english_line = {};
};

// An empty routine does nothing, and its key is ignored by the menu; a
// language is the one the menu and every screen behind it speak from then on.
using MenuAction = std::variant<MenuRoutine, MenuCommand, Language>;

struct MenuEntry {
  std::optional<Key> key;  // none: a line without a key
  // The line as the menu prints it; none: the line is not in that language's menu.
  std::optional<std::string_view> german;
  std::optional<std::string_view> english;
  MenuAction action;
};

using MenuTable = std::vector<MenuEntry>;

// Zahlwerk's own table: the pocket calculator, the two texts, the calculators,
// the other language.
MenuTable ZahlwerkMenuTable();

// The action of `key`, or nothing when the table has no entry for it.
MenuAction* FindMenuAction(MenuTable& table, const Key& key);
const MenuAction* FindMenuAction(const MenuTable& table, const Key& key);

// The row of the line that names a program that could not be run (a start
// failure also uses the row above).
inline constexpr int kCommandFailureRow = 24;

// The command line `command` runs as in `language`.
std::string CommandLineIn(const MenuCommand& command, Language language);

// Runs a routine or a command (a language is the menu's own business). A command whose program
// was not found or could not be started gets a line naming it (and the reason) and waits for a
// key; how a program that ran ended is not examined.
void RunMenuAction(Console& console, const MenuAction& action);
