// Zahlwerk: the main menu on the real terminal.
#include <optional>
#include <string>

#include "app/install_layout.h"
#include "app/menu_mark.h"
#include "app/program.h"
#include "console/console.h"
#include "console/terminal/search_path.h"
#include "menu/main_menu.h"

namespace {

constexpr ProgramDescription kZahlwerk = {
    .name = "zahlwerk",
    .version_name = "Zahlwerk",
    .usage =
        "Usage: zahlwerk [-h | --help | -V | --version]\n"
        "A full-screen mathematics tool for the text terminal (80 x 25, UTF-8).\n"
        "Keys in the main menu: 1-9 choose a function, e/d switch the language, Esc ends.\n",
};

void RunZahlwerk(Console& console, TerminalPlatform&, const std::optional<std::string>&) {
  // calcul and list always come from Zahlwerk's own helper folder, as a
  // program runs its own parts, whatever else of those names is on PATH.
  if (const std::optional<std::string> folder = ExecutableFolder()) {
    if (const std::optional<std::string> helpers = HelperFolderOf(*folder)) {
      PrependToSearchPath(*helpers);
    }
  }
  MarkHelpersStartedFromMenu();
  RunProgram(console, [](Console& c) { MainMenu(c); });
}

}  // namespace

int main(int argc, char** argv) {
  return RunMain(argc, argv, kZahlwerk, RunZahlwerk);
}
