// calcul, Zahlwerk's pocket calculator, on the real terminal.
#include <optional>
#include <string>

#include "app/program.h"
#include "console/console.h"
#include "console/terminal/executable_folder.h"
#include "console/terminal/terminal_platform.h"
#include "helpers/calcul/pocket_calculator.h"

namespace {

constexpr ProgramDescription kCalcul = {
    .name = "calcul",
    .version_name = "calcul (Zahlwerk)",
    .usage =
        "Usage: calcul [-h | --help | -V | --version]\n"
        "Zahlwerk's pocket calculator: type an expression such as 2*sin(pi/6)+3^2 and\n"
        "Enter; Up and Down recall earlier lines, Esc ends. Needs an 80 x 25 terminal.\n"
        "plot EXPR draws the graph of y = EXPR (in x; up to three separated by ';'),\n"
        "plot alone the last one; arrows move it, + and - zoom, 0 resets, Esc returns.\n",
};

void RunCalcul(Console& console, TerminalPlatform& terminal, const std::optional<std::string>&) {
  // list, for the help text, lies beside calcul in Zahlwerk's helper folder.
  terminal.SetCommandFolder(ExecutableFolder());
  RunProgram(console, [](Console& c) { PocketCalculator(c); });
}

}  // namespace

int main(int argc, char** argv) {
  return RunMain(argc, argv, kCalcul, RunCalcul);
}
