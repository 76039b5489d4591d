// Zahlwerk: argument check, the real terminal, the main menu.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/install_layout.h"
#include "console/console.h"
#include "console/terminal/search_path.h"
#include "console/terminal/terminal_platform.h"
#include "menu/main_menu.h"

namespace {

constexpr const char* kUsage =
    "Usage: zahlwerk [-h | --help | -V | --version]\n"
    "A full-screen mathematics tool for the text terminal (80 x 25, UTF-8).\n"
    "Keys in the main menu: 1-9 choose a function, e/d switch the language, Esc ends.\n";

// What the command line asks for.
enum class Request { Run, Help, Version, Misuse };

// The first argument decides, as with --help in other programs: a request
// for help or the version wins over whatever follows; anything else is named.
Request ReadArguments(int argc, char** argv) {
  if (argc < 2) return Request::Run;
  const std::string_view argument = argv[1];
  if (argument == "-h" || argument == "--help") return Request::Help;
  if (argument == "-V" || argument == "--version") return Request::Version;
  // "--" ends the options; Zahlwerk takes no other arguments either.
  const int misfit = argument == "--" ? 2 : 1;
  if (misfit >= argc) return Request::Run;
  const std::string_view named = argv[misfit];
  const bool option = misfit == 1 && named.size() > 1 && named[0] == '-';
  std::fprintf(stderr, "zahlwerk: %s '%s'\n", option ? "unknown option" : "unexpected argument",
               argv[misfit]);
  return Request::Misuse;
}

}  // namespace

int main(int argc, char** argv) {
  switch (ReadArguments(argc, argv)) {
    case Request::Help:
      std::fputs(kUsage, stdout);
      return 0;
    case Request::Version:
      std::puts("Zahlwerk 1.0");
      return 0;
    case Request::Misuse:
      std::fputs(kUsage, stderr);
      return 2;
    case Request::Run:
      break;
  }
  // calcul and list always come from Zahlwerk's own helper folder, as a
  // program runs its own parts, whatever else of those names is on PATH.
  if (const std::optional<std::string> folder = ExecutableFolder()) {
    if (const std::optional<std::string> helpers = HelperFolderOf(*folder)) {
      PrependToSearchPath(*helpers);
    }
  }
  std::string error;
  std::unique_ptr<TerminalPlatform> terminal = TerminalPlatform::Open(&error);
  if (!terminal) {
    std::fprintf(stderr, "zahlwerk: %s\n", error.c_str());
    return 1;
  }
  terminal->OnFailure(
      [](const std::string& reason) { std::fprintf(stderr, "zahlwerk: %s\n", reason.c_str()); });
  Console console(*terminal);
  RunProgram(console, [](Console& c) { MainMenu(c); });
}
