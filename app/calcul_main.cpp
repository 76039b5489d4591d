// calcul, Zahlwerk's pocket calculator, on the real terminal.
#include <optional>
#include <string>

#include "app/program.h"
#include "console/console.h"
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
        "plot alone the last one; arrows move it, + and - zoom, 0 resets, Esc returns.\n"
        "In the graph t traces a curve, n h w s find its zeros, high and low points,\n"
        "inflection points and intersections, Tab shows the table of values drawn.\n"
        "tabelle EXPR [von A bis B] [schritt S] shows a table of values of y = EXPR.\n",
};

void RunCalcul(Console& console, TerminalPlatform&, const std::optional<std::string>&) {
  RunProgram(console, [](Console& c) { PocketCalculator(c); });
}

}  // namespace

int main(int argc, char** argv) {
  return RunMain(argc, argv, kCalcul, RunCalcul);
}
