// Zahlwerk as a web page: the menu, calcul and list linked into one module,
// the page's programs, run on the browser's platform.
#include <algorithm>
#include <string>
#include <vector>

#include "app/list_program.h"
#include "console/console.h"
#include "console/language.h"
#include "console/web/web_platform.h"
#include "helpers/calcul/pocket_calculator.h"
#include "menu/main_menu.h"

namespace {

// Where the page's file system holds the texts (page.js puts them there).
constexpr const char* kDataFolder = "/share/zahlwerk";

// A console in the language the arguments ask for ("--english", as on the
// command line), and the arguments without that option.
std::vector<std::string> TakeLanguage(Console& console, std::vector<std::string> arguments) {
  const auto english = std::remove(arguments.begin(), arguments.end(), "--english");
  console.SetLanguage(english == arguments.end() ? Language::German : Language::English);
  arguments.erase(english, arguments.end());
  return arguments;
}

void Zahlwerk(Platform& platform, const std::vector<std::string>& given) {
  Console console(platform);
  TakeLanguage(console, given);
  RunProgram(console, [](Console& c) { MainMenu(c); });
}

void Calcul(Platform& platform, const std::vector<std::string>& given) {
  Console console(platform);
  TakeLanguage(console, given);
  RunProgram(console, [](Console& c) { PocketCalculator(c); });
}

void List(Platform& platform, const std::vector<std::string>& given) {
  Console console(platform);
  const std::vector<std::string> arguments = TakeLanguage(console, given);
  // As on the command line: exactly one file (or --shipped and a text's name), else status 2.
  if (arguments.size() == 2 && arguments.front() == kShippedOption) {
    if (!RefuseShippedName(arguments.back()).empty()) {
      platform.Exit(2, console.Screen(), "list: not the name of a shipped text");
    }
    RunListProgram(console, platform, ShippedTextPath(kDataFolder, arguments.back()), std::nullopt,
                   arguments.back());
  }
  if (arguments.size() != 1 || arguments.front().empty()) {
    platform.Exit(2, console.Screen(), "list: one file name needed");
  }
  RunListProgram(console, platform, arguments.front(), std::string(kDataFolder));
}

}  // namespace

// The page starts Zahlwerk with its arguments: "--english" for ?lang=en.
int main(int argc, char** argv) {
  WebPlatform page({{"zahlwerk", Zahlwerk}, {"calcul", Calcul}, {"list", List}});
  page.RunPage("zahlwerk", std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}
