// list: Zahlwerk's text viewer, one file on the real terminal.
#include <optional>
#include <string>

#include "app/install_layout.h"
#include "app/list_program.h"
#include "app/program.h"
#include "console/console.h"
#include "console/terminal/executable_folder.h"
#include "console/terminal/terminal_platform.h"

namespace {

// RunMain reads the one operand and asks RefuseFileName about it; an empty answer lets the start
// go on, while an empty file name ends it with status 2 before the terminal opens. RunList then
// derives the data folder from the executable's own place and hands it with the file to
// RunListProgram, which ends the process.
std::string RefuseFileName(const std::string& name) {
  return name.empty() ? "empty file name ''" : "";
}

constexpr ProgramDescription kList = {
    .name = "list",
    .version_name = "list (Zahlwerk)",
    .usage =
        "Usage: list FILE\n"
        "       list -h | --help | -V | --version\n"
        "Shows a UTF-8 text file in the whole window. A bare name (without a slash) is\n"
        "looked for in Zahlwerk's data folder first, then in the working directory;\n"
        "./NAME or any name with a slash means exactly that file.\n"
        "Keys: Up, Down, Page Up, Page Down, Home, End move; / searches (ignoring case),\n"
        "n finds the next match, N the one before; Esc or q ends.\n",
    .takes_operand = true,
    .missing_operand = "no file name given",
    .refuse_operand = RefuseFileName,
};

void RunList(Console& console, TerminalPlatform& terminal, const std::optional<std::string>& file) {
  std::optional<std::string> data_folder;
  if (const std::optional<std::string> folder = ExecutableFolder()) {
    data_folder = DataFolderOf(*folder);
  }
  // file is set here because takes_operand makes RunMain refuse a start without one. data_folder
  // stays empty if either lookup failed, and the viewer starts all the same.
  RunListProgram(console, terminal, *file, data_folder);
}

}  // namespace

int main(int argc, char** argv) {
  return RunMain(argc, argv, kList, RunList);
}
