/*
 * Builds the menu's table, finds the action that belongs to a key and carries it out.
 * RunMenuAction calls a routine directly, or has the console run a command line that CommandLineIn
 * has fitted to the current language. When the outcome is anything but Ran, a message is drawn
 * above the footer and a key awaited. A language entry is passed over here, because the menu's key
 * loop switches the language itself and then redraws.
 */
#include "menu/menu_table.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/gcd_lcm.h"
#include "calc/line_intersection.h"
#include "calc/line_through_points.h"
#include "calc/linear_system.h"
#include "calc/prime_factors.h"
#include "calc/prime_table.h"
#include "console/console.h"
#include "console/cp437.h"
#include "frame/palette.h"
#include "frame/pocket_calculator_frame.h"
#include "frame/texts.h"

namespace {

// The screen the pocket calculator starts on: two hints and its footer.
void DrawPocketCalculatorHints(Console& console) {
  DrawPocketCalculatorFrame(console.Screen(), console.TextLanguage());
}

// The program a command line starts: its first word.
std::string_view ProgramOf(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  // Without a further space find gives npos, and substr then takes the whole rest: "calcul" stays
  // whole, "list --shipped calcul.txt" gives "list". The result is a view into the caller's text.
  return line.substr(0, line.find(' '));
}

// One row of the failure's text, cut to the screen, in the message colours.
void ShowFailureRow(TextScreen& screen, int row, const std::string& text) {
  // Converting comes before cutting because a CP437 character is one byte and so one column; cut
  // as UTF-8, "ü" would count twice and could be split.
  std::string bytes = Utf8ToCp437(text).substr(0, TextScreen::kColumns);
  // The padding overwrites whatever the row showed before.
  bytes.resize(TextScreen::kColumns, ' ');
  screen.MoveCursor(row, 1);
  screen.SetColors(kMessageColors);
  screen.PrintItem(bytes, PrintEnd::Stay);
}

// The program was not found or could not be started: what happened, in the
// rows above the footer, until a key comes; then the menu returns.
void ShowCommandFailure(Console& console, std::string_view program, const CommandOutcome& outcome) {
  namespace text = texts::command_failure;
  const std::string go_on(In(console, text::kGoOn));
  std::string named(In(console, text::kProgram));
  named += '"';
  named += program;
  named += '"';
  TextScreen& screen = console.Screen();
  if (outcome.status == CommandOutcome::Status::NotFound) {
    ShowFailureRow(screen, kCommandFailureRow,
                   named + std::string(In(console, text::kNotFound)) + go_on);
  } else {
    // The system's reason needs a row of its own.
    ShowFailureRow(screen, kCommandFailureRow - 1,
                   named + std::string(In(console, text::kNotStarted)));
    ShowFailureRow(screen, kCommandFailureRow, " " + outcome.reason + ". " + go_on);
  }
  screen.SetColors(kBodyColors);
  // The key only dismisses the message; it is dropped here, not taken as a menu choice.
  console.WaitKey();
}

}  // namespace

MenuTable ZahlwerkMenuTable() {
  const auto key = [](char c) { return Key::Character(static_cast<std::uint8_t>(c)); };
  // Empty labels print an empty row in both menus, whereas a label of nullopt leaves the row out.
  const MenuEntry blank{std::nullopt, "", "", MenuRoutine()};
  return {
      blank,
      {key('1'), "  (1)  Taschenrechner", "  (1)  pocket calculator",
       MenuCommand{"calcul", DrawPocketCalculatorHints}},
      {key('2'), "  (2)  Beschreibung zum Taschenrechner",
       "  (2)  instructions of pocket calculator",
       MenuCommand{"list --shipped calcul.txt", nullptr, "list --shipped calcul-en.txt"}},
      {key('3'), "  (3)  Teilbarkeitsregeln", "  (3)  rules of divisibility",
       MenuCommand{"list --shipped teilbar.txt", nullptr, "list --shipped teilbar-en.txt"}},
      {key('4'), "  (4)  Primzahlen 1 bis 4000", "  (4)  prime numbers from 1 to 4000",
       MenuRoutine(PrimeTable)},
      {key('5'), "  (5)  Primfaktorzerlegung", "  (5)  prime-factor disaggregation",
       MenuRoutine(PrimeFactors)},
      {key('6'), "  (6)  ggT und kgV", "  (6)  greatest common divisor & smalles common multiple",
       MenuRoutine(GcdLcm)},
      {key('7'), "  (7)  Geradengleichung aus 2 Punkten",
       "  (7)  straight-line equation from two points", MenuRoutine(LineThroughPoints)},
      {key('8'), "  (8)  Schnittpunkt zweier Geraden",
       "  (8)  intersection point of two straight lines", MenuRoutine(LineIntersection)},
      {key('9'), "  (9)  Lineare Gleichungen mit 2 Unbekannten",
       "  (9)  linear equations with two unknown quantities", MenuRoutine(LinearSystem)},
      blank,
      // Each menu names the other language; both keys work in both.
      {key('e'), "  (e)  English-Language Menue", std::nullopt, Language::English},
      {key('d'), std::nullopt, "  (d)  Deutschsprachiges Menü", Language::German},
  };
}

// The first entry with the key wins, and entries without a key never match. The pointer leads into
// the table itself, so it lasts only until the vector reallocates or drops the entry.
MenuAction* FindMenuAction(MenuTable& table, const Key& key) {
  const auto entry =
      std::find_if(table.begin(), table.end(), [&key](const MenuEntry& e) { return e.key == key; });
  return entry == table.end() ? nullptr : &entry->action;
}

const MenuAction* FindMenuAction(const MenuTable& table, const Key& key) {
  const auto entry =
      std::find_if(table.begin(), table.end(), [&key](const MenuEntry& e) { return e.key == key; });
  return entry == table.end() ? nullptr : &entry->action;
}

std::string CommandLineIn(const MenuCommand& command, Language language) {
  if (language == Language::German) return command.line;
  // From the English menu, key 1 runs "calcul --english" and key 2 "list --shipped calcul-en.txt
  // --english".
  std::string line = command.english_line.empty() ? command.line : command.english_line;
  line += " --english";
  return line;
}

void RunMenuAction(Console& console, const MenuAction& action) {
  if (const auto* routine = std::get_if<MenuRoutine>(&action)) {
    // Calling an empty std::function would throw.
    if (*routine) (*routine)(console);
    return;
  }
  // This must precede std::get below, which throws when the variant holds a language.
  if (std::holds_alternative<Language>(action)) return;
  const auto& command = std::get<MenuCommand>(action);
  // Drawn first, so that the command starts on this screen; the text entries have none.
  if (command.prepare) command.prepare(console);
  const CommandOutcome outcome = console.RunCommand(CommandLineIn(command, console.TextLanguage()));
  if (outcome.status != CommandOutcome::Status::Ran) {
    ShowCommandFailure(console, ProgramOf(command.line), outcome);
  }
}
