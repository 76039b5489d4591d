// calcul, Zahlwerk's pocket calculator: argument check, the real terminal,
// the calculator.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/terminal/terminal_platform.h"
#include "helpers/calcul/pocket_calculator.h"

namespace {

constexpr const char* kUsage =
    "Usage: calcul [--help]\n"
    "Zahlwerk's pocket calculator: type an expression such as 2*sin(pi/6)+3^2 and\n"
    "Enter; Up and Down recall earlier lines, Esc ends. Needs an 80 x 25 terminal.\n"
    "plot EXPR draws the graph of y = EXPR (in x; up to three separated by ';'),\n"
    "plot alone the last one; arrows move it, + and - zoom, 0 resets, Esc returns.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 1) {
    // The first argument that is not a lone --help.
    const char* bad = std::strcmp(argv[1], "--help") == 0 ? argv[2] : argv[1];
    std::fprintf(stderr, "calcul: unknown argument '%s'\n", bad);
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  std::unique_ptr<TerminalPlatform> terminal = TerminalPlatform::Open(&error);
  if (!terminal) {
    std::fprintf(stderr, "calcul: %s\n", error.c_str());
    return 1;
  }
  terminal->OnFailure(
      [](const std::string& reason) { std::fprintf(stderr, "calcul: %s\n", reason.c_str()); });
  Console console(*terminal);
  RunProgram(console, [](Console& c) { PocketCalculator(c); });
}
