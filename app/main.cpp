// Zahlwerk: the main menu on the real terminal; `zahlwerk calcul` and
// `zahlwerk list FILE` start the helper programs from the shell.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/install_layout.h"
#include "app/locale_language.h"
#include "app/menu_mark.h"
#include "app/program.h"
#include "console/console.h"
#include "console/terminal/executable_folder.h"
#include "console/terminal/terminal_platform.h"
#include "menu/main_menu.h"

namespace {

constexpr ProgramDescription kZahlwerk = {
    .name = "zahlwerk",
    .version_name = "Zahlwerk",
    .usage =
        {
            .german =
                "Aufruf: zahlwerk [--english] [-h | --help | -V | --version]\n"
                "        zahlwerk calcul [ARGUMENT...]\n"
                "        zahlwerk list [--english] DATEI\n"
                "Ein Mathematikprogramm, das das Textterminal ganz ausfüllt (80 x 25, UTF-8).\n"
                "Tasten im Hauptmenü: 1-9 wählen eine Funktion, e/d wechseln die Sprache,\n"
                "Esc beendet. Die Bildschirme sind deutsch; mit --english startet Zahlwerk mit\n"
                "dem englischen Menü, und dann ist jeder Bildschirm dahinter englisch (e und d\n"
                "schalten sie alle um).\n"
                "zahlwerk calcul startet den Taschenrechner, zahlwerk list DATEI den\n"
                "Textbetrachter (die Argumente gehen an sie weiter; probiere zahlwerk calcul\n"
                "--help).\n",
            .english =
                "Usage: zahlwerk [--english] [-h | --help | -V | --version]\n"
                "       zahlwerk calcul [ARGUMENT...]\n"
                "       zahlwerk list [--english] FILE\n"
                "A full-screen mathematics tool for the text terminal (80 x 25, UTF-8).\n"
                "Keys in the main menu: 1-9 choose a function, e/d switch the language, Esc ends.\n"
                "The screens speak German; --english starts with the English menu, and then\n"
                "every screen behind it is English (e and d switch them all).\n"
                "zahlwerk calcul starts the pocket calculator, zahlwerk list FILE the text viewer\n"
                "(the arguments go to them; try zahlwerk calcul --help).\n",
        },
};

// The layout this executable is built for: CMake builds zahlwerk for the
// build tree and, in the build tree's bin/, the zahlwerk that is installed.
#if !defined(ZAHLWERK_INSTALLED_LAYOUT)
#error "ZAHLWERK_INSTALLED_LAYOUT (0 or 1) is set by the build"
#endif
constexpr ZahlwerkLayout kLayout =
    ZAHLWERK_INSTALLED_LAYOUT ? ZahlwerkLayout::Installed : ZahlwerkLayout::BuildTree;

// Zahlwerk's own helper folder; nothing else of those names is ever run.
std::optional<std::string> HelperFolder() {
  const std::optional<std::string> folder = ExecutableFolder();
  return folder ? HelperFolderOf(*folder, kLayout) : std::nullopt;
}

// Becomes the helper `argv[0]` with its arguments; returns only when that
// fails, with the status a shell gives (127 not found, 126 not executable).
int RunHelper(char** argv) {
  int error = ENOENT;
  if (const std::optional<std::string> folder = HelperFolder()) {
    const std::string path = *folder + "/" + argv[0];
    execv(path.c_str(), argv);
    error = errno;
  }
  std::fprintf(stderr, "zahlwerk: %s: %s\n", argv[0], std::strerror(error));
  return error == ENOENT || error == ENOTDIR ? 127 : 126;
}

void RunZahlwerk(Console& console, TerminalPlatform& terminal, const std::optional<std::string>&) {
  terminal.SetCommandFolder(HelperFolder());
  MarkHelpersStartedFromMenu();
  RunProgram(console, [](Console& c) { MainMenu(c); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2) {
    const std::string_view helper = argv[1];
    if (helper == "calcul" || helper == "list") return RunHelper(argv + 1);
  }
  return RunMain(argc, argv, kZahlwerk, RunZahlwerk, LocaleLanguage());
}
