// list: Zahlwerk's text viewer, one file on the real terminal.
#include <optional>
#include <string>

#include "app/install_layout.h"
#include "app/list_program.h"
#include "app/locale_language.h"
#include "app/program.h"
#include "console/console.h"
#include "console/terminal/executable_folder.h"
#include "console/terminal/terminal_platform.h"

namespace {

// Starts the text viewer in one of two modes, chosen by main from the first argument: an ordinary
// file, or a text from the data folder. Each mode pairs a description with a body, and RunMain
// checks the operand through the description before it opens the terminal and calls the body. The
// check here returns the complaint, or an empty string to accept the name; whether the file exists
// is not tested at this point.
std::string RefuseFileName(const std::string& name) {
  return name.empty() ? "empty file name ''" : "";
}

constexpr Text kUsage = {
    .german =
        "Aufruf: list [--english] DATEI\n"
        "        list --shipped NAME [--english]\n"
        "        list -h | --help | -V | --version\n"
        "Zeigt eine UTF-8-Textdatei im ganzen Fenster. Ein bloßer Name (ohne\n"
        "Schrägstrich) wird zuerst im Datenordner von Zahlwerk gesucht, dann im\n"
        "Arbeitsverzeichnis; ./NAME und jeder Name mit Schrägstrich meinen genau diese\n"
        "Datei. --shipped NAME zeigt Zahlwerks eigenen Text NAME, nur aus dessen\n"
        "Datenordner (so zeigt das Menü sie an).\n"
        "Tasten: ↑, ↓, Bild↑, Bild↓, Pos1, Ende blättern; / sucht (ohne auf Groß- und\n"
        "Kleinschreibung zu achten), n findet den nächsten Treffer, N den davor;\n"
        "Esc oder q beendet.\n"
        "--english: Titel, Fußzeile und Meldungen auf Englisch (sonst auf Deutsch).\n",
    .english =
        "Usage: list [--english] FILE\n"
        "       list --shipped NAME [--english]\n"
        "       list -h | --help | -V | --version\n"
        "Shows a UTF-8 text file in the whole window. A bare name (without a slash) is\n"
        "looked for in Zahlwerk's data folder first, then in the working directory;\n"
        "./NAME or any name with a slash means exactly that file. --shipped NAME shows\n"
        "Zahlwerk's own text NAME from its data folder only (so the menu shows them).\n"
        "Keys: Up, Down, Page Up, Page Down, Home, End move; / searches (ignoring case),\n"
        "n finds the next match, N the one before; Esc or q ends.\n"
        "--english: the title, footer and messages in English (German otherwise).\n",
};

constexpr ProgramDescription kList = {
    .name = "list",
    .version_name = "list (Zahlwerk)",
    .usage = kUsage,
    .takes_operand = true,
    .missing_operand = "no file name given",
    .refuse_operand = RefuseFileName,
    .alternate_screen = true,
};
// `list --shipped NAME`: the same program, a shipped text's name for its operand.
constexpr ProgramDescription kShippedList = [] {
  // Copying kList keeps the name, usage and screen choice the same in both modes; only the
  // complaint and the check differ.
  ProgramDescription shipped = kList;
  shipped.missing_operand = "no text name given";
  shipped.refuse_operand = RefuseShippedName;
  return shipped;
}();

void RunList(Console& console, TerminalPlatform& terminal, const std::optional<std::string>& file) {
  std::optional<std::string> data_folder;
  // If the program's folder is unknown or has no data folder, data_folder stays empty and the
  // viewer is started without one.
  if (const std::optional<std::string> folder = ExecutableFolder()) {
    data_folder = DataFolderOf(*folder);
  }
  // The operand can be dereferenced because takes_operand makes RunMain refuse a command line
  // without one.
  RunListProgram(console, terminal, *file, data_folder);
}

// The data folder as the layout puts it, whether it is there or not: a
// missing text is named by its full path, never looked for elsewhere.
void RunShippedText(Console& console, TerminalPlatform& terminal,
                    const std::optional<std::string>& name) {
  // With no known program folder, "/" stands in, and the path comes out as /share/zahlwerk.
  const std::string data_folder = DataFolderPathOf(ExecutableFolder().value_or("/"));
  RunListProgram(console, terminal, ShippedTextPath(data_folder, *name), std::nullopt, *name);
}

}  // namespace

int main(int argc, char** argv) {
  // Only the first place counts: in "list --english --shipped NAME" the option reaches RunMain,
  // which refuses it as unknown.
  if (argc >= 2 && argv[1] == kShippedOption) {
    // "list --shipped NAME --english" has four arguments; shifted by one it reads "list NAME
    // --english" with three. "list --shipped" alone leaves just the program name and so gives "no
    // text name given".
    argv[1] = argv[0];  // the rest is read as for list FILE
    return RunMain(argc - 1, argv + 1, kShippedList, RunShippedText, LocaleLanguage());
  }
  return RunMain(argc, argv, kList, RunList, LocaleLanguage());
}
