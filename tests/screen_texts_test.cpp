// Every screen text in the sources converts to code page 437 without loss.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "console/cp437.h"

namespace {

TEST(ScreenTexts, EveryLiteralConvertsToCodePage437) {
  const std::filesystem::path root = ZAHLWERK_SOURCE_DIR;
  // Group 1 is the text between the quotes; a backslash takes the next character with it, so an
  // escaped quote does not end the match.
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  int checked = 0;
  for (const char* folder : {"console", "frame", "calc", "menu", "helpers", "app"}) {
    // A missing folder is skipped; the count at the end keeps an empty scan from passing.
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const auto extension = entry.path().extension();
      if (extension != ".cpp" && extension != ".h") continue;
      std::ifstream file(entry.path());
      std::stringstream source;
      source << file.rdbuf();
      const std::string text = source.str();
      for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
           it != std::sregex_iterator(); ++it) {
        // Escapes stay as written in the source: \n is checked as a backslash and an n, both of
        // which convert.
        const std::string value = (*it)[1];
        bool lossless = false;
        Utf8ToCp437(value, &lossless);
        EXPECT_TRUE(lossless) << entry.path().filename() << ": " << value;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 50);  // the scan found the texts at all
}

}  // namespace
