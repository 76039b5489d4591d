// list: Zahlwerk's text viewer. Argument check, the real terminal, one file.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/install_layout.h"
#include "console/console.h"
#include "console/terminal/search_path.h"
#include "console/terminal/terminal_platform.h"
#include "helpers/list/text_viewer.h"

namespace {

constexpr const char* kUsage =
    "Usage: list FILE\n"
    "Shows a UTF-8 text file full-screen (80 x 25). A bare name (without a slash) is\n"
    "looked for in Zahlwerk's data folder first, then in the working directory;\n"
    "./NAME or any name with a slash means exactly that file.\n"
    "Keys: Up, Down, Page Up, Page Down, Home, End move; Esc ends.\n";

int Refuse(const std::string& problem) {
  std::fprintf(stderr, "list: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> names;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!options_end && argument == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!options_end && argument == "--") {
      options_end = true;
    } else if (!options_end && argument.size() > 1 && argument[0] == '-') {
      return Refuse("unknown option '" + std::string(argument) + "'");
    } else {
      names.emplace_back(argument);
    }
  }
  if (names.empty()) return Refuse("no file name given");
  if (names.size() > 1) return Refuse("one file only; unexpected argument '" + names[1] + "'");
  if (names[0].empty()) return Refuse("empty file name ''");

  std::optional<std::string> data_folder;
  if (const std::optional<std::string> folder = ExecutableFolder()) {
    data_folder = DataFolderOf(*folder);
  }
  std::string error;
  std::unique_ptr<TerminalPlatform> terminal = TerminalPlatform::Open(&error);
  if (!terminal) {
    std::fprintf(stderr, "list: %s\n", error.c_str());
    return 1;
  }
  terminal->OnFailure(
      [](const std::string& reason) { std::fprintf(stderr, "list: %s\n", reason.c_str()); });
  Console console(*terminal);
  int status = 1;
  RunRoutine(console, [&](Console& c) { status = ListFile(c, names[0], data_folder); });
  // Leaves a clear screen, as Zahlwerk does when it ends.
  console.Screen().SetColors(7, 0);
  console.Screen().ClearScreen();
  console.Present();
  terminal->Exit(status, console.Screen(), {});
}
