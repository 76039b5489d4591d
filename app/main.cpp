// Zahlwerk: argument check, the real terminal, the main menu.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/install_layout.h"
#include "console/console.h"
#include "console/terminal/search_path.h"
#include "console/terminal/terminal_platform.h"
#include "menu/main_menu.h"

namespace {

constexpr const char* kUsage =
    "Usage: zahlwerk [--help | --version]\n"
    "A full-screen mathematics tool for the text terminal (80 x 25, UTF-8).\n"
    "Keys in the main menu: 1-9 choose a function, e/d switch the language, Esc ends.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("Zahlwerk 1.0");
    return 0;
  }
  if (argc != 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // calcul and list come from Zahlwerk's own helper folder unless the user
  // has programs of those names earlier on PATH.
  if (const std::optional<std::string> folder = ExecutableFolder()) {
    if (const std::optional<std::string> helpers = HelperFolderOf(*folder)) {
      AppendToSearchPath(*helpers);
    }
  }
  std::string error;
  std::unique_ptr<TerminalPlatform> terminal = TerminalPlatform::Open(&error);
  if (!terminal) {
    std::fprintf(stderr, "zahlwerk: %s\n", error.c_str());
    return 1;
  }
  Console console(*terminal);
  RunProgram(console, [](Console& c) { MainMenu(c); });
}
