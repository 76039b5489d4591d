#include "menu/main_menu.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

using MenuLines = std::array<std::string_view, 12>;

constexpr MenuLines kGermanLines = {
    "",
    "  (1)  Taschenrechner",
    "  (2)  Beschreibung zum Taschenrechner",
    "  (3)  Teilbarkeitsregeln",
    "  (4)  Primzahlen 1 bis 4000",
    "  (5)  Primfaktorzerlegung",
    "  (6)  ggT und kgV",
    "  (7)  Geradengleichung aus 2 Punkten",
    "  (8)  Schnittpunkt zweier Geraden",
    "  (9)  Lineare Gleichungen mit 2 Unbekannten",
    "",
    "  (e)  English-Language Menue",
};

constexpr MenuLines kEnglishLines = {
    "",
    "  (1)  pocket calculator",
    "  (2)  instructions of pocket calculator",
    "  (3)  rules of divisibility",
    "  (4)  prime numbers from 1 to 4000",
    "  (5)  prime-factor disaggregation",
    "  (6)  greatest common divisor & smalles common multiple",
    "  (7)  straight-line equation from two points",
    "  (8)  intersection point of two straight lines",
    "  (9)  linear equations with two unknown quantities",
    "",
    "  (d)  Deutschsprachiges Menü",
};

void DrawMenu(Console& console, const std::string& language) {
  TextScreen& screen = console.Screen();
  screen.SetColors(kBodyColors);
  screen.SetScreenSize(80, 25);
  screen.ClearScreen();
  DrawHeaderBar(console, Title());
  for (std::string_view line : language == "d" ? kGermanLines : kEnglishLines) {
    screen.PrintText(line, PrintEnd::NewLine);
  }
  screen.PrintText("", PrintEnd::NewLine);
  screen.MoveCursor(21, 3);
  screen.SetColors(kPromptColors);
  screen.PrintText(kPrompt, PrintEnd::NewLine);
  screen.MoveCursor(25, 1);
  screen.SetColors(kBarColors);
  screen.PrintItem(FooterBar({{17, {kQuitHint}}}), PrintEnd::Stay);
}

// Performs the action of a menu key; false when the key is none.
bool RunMenuKey(Console& console, const std::string& key, std::string& language,
                const MenuTable& table) {
  if (auto it = table.find(key); it != table.end()) {
    RunMenuAction(console, it->second);
  } else if (key == "e" || key == "d") {
    language = key;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void MainMenu(Console& console) {
  MainMenu(console, ZahlwerkMenuTable());
}

void MainMenu(Console& console, const MenuTable& table) {
  DefineCommaTrap(console);
  std::string language = "d";
  IdleClock clock;
  TextScreen& screen = console.Screen();
  for (;;) {
    DrawMenu(console, language);
    for (;;) {
      screen.SetColors(kBodyColors);
      const std::string key = console.PollKey();
      if (RunMenuKey(console, key, language, table)) break;
      screen.SetColors(kBarColors);
      IdleTick(console, 25, clock);
      if (key == "\x1b") {
        screen.SetColors(kEndColors);
        screen.ClearScreen();
        console.EndProgram();
      }
    }
  }
}
