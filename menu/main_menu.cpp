#include "menu/main_menu.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/console.h"
#include "frame/calculator_screen.h"
#include "frame/comma_trap.h"
#include "frame/footer_texts.h"
#include "frame/idle_clock.h"
#include "frame/palette.h"
#include "frame/version.h"

namespace {

// "Zahlwerk   V1.0", padded to the bar's 80 columns.
std::string Title() {
  std::string title = std::string("         Zahlwerk   V") + kZahlwerkVersion;
  title.resize(80, ' ');
  return title;
}
constexpr std::string_view kPrompt = " Wähle gewünschte Funktion (1) bis (8)";

void DrawMenu(Console& console, const MenuTable& table) {
  TextScreen& screen = console.Screen();
  const Language language = console.TextLanguage();
  screen.SetColors(kBodyColors);
  screen.SetScreenSize(80, 25);
  screen.ClearScreen();
  DrawHeaderBar(console, Title());
  for (const MenuEntry& entry : table) {
    const auto& line = language == Language::German ? entry.german : entry.english;
    if (line) screen.PrintText(*line, PrintEnd::NewLine);
  }
  screen.PrintText("", PrintEnd::NewLine);
  screen.MoveCursor(21, 3);
  screen.SetColors(kPromptColors);
  screen.PrintText(kPrompt, PrintEnd::NewLine);
  screen.MoveCursor(25, 1);
  screen.SetColors(kBarColors);
  // The prompt and the footer are German in both menus.
  screen.PrintItem(FooterBar({{17, {kQuitHint.german}}}), PrintEnd::Stay);
  // A terminal one row short gives up the header, not the footer that tells
  // how to leave; a shorter one shows the menu from the top.
  screen.KeepRowInView(25, 24);
}

// Performs the action of a menu key; false when the key has none.
bool RunMenuKey(Console& console, const std::optional<Key>& key, const MenuTable& table) {
  const MenuAction* action = key ? FindMenuAction(table, *key) : nullptr;
  if (action == nullptr) return false;
  if (const auto* routine = std::get_if<MenuRoutine>(action); routine && !*routine) return false;
  if (const auto* other = std::get_if<Language>(action)) {
    console.SetLanguage(*other);
  } else {
    RunMenuAction(console, *action);
  }
  return true;
}

}  // namespace

void MainMenu(Console& console) {
  MainMenu(console, ZahlwerkMenuTable());
}

void MainMenu(Console& console, const MenuTable& table) {
  DefineCommaTrap(console);
  // The menu starts in the language the console was given (German unless
  // the program was asked for English).
  console.SetLanguage(console.TextLanguage());
  IdleClock clock;
  TextScreen& screen = console.Screen();
  for (;;) {
    DrawMenu(console, table);
    for (;;) {
      screen.SetColors(kBodyColors);
      const std::optional<Key> key = console.PollKey();
      if (RunMenuKey(console, key, table)) break;
      screen.SetColors(kBarColors);
      IdleTick(console, 25, clock);
      if (key == KeyName::Esc) {
        screen.SetColors(kEndColors);
        screen.ClearScreen();
        console.EndProgram();
      }
    }
  }
}
