// The man page in the tree names the version the programs print.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frame/version.h"

namespace {

// Reads the page from the source tree and builds the expected texts from kZahlwerkVersion, so a
// new version number fails here until the page follows in all three places: the title line, the
// sentence on printing the version, and the calcul text.
TEST(ManPage, NamesTheProjectsVersionInItsTitleAndForVersion) {
  std::ifstream file(ZAHLWERK_SOURCE_DIR "/doc/zahlwerk.1");
  ASSERT_TRUE(file) << "doc/zahlwerk.1";
  std::stringstream page;
  page << file.rdbuf();
  const std::string text = page.str();
  const std::string version = std::string("Zahlwerk ") + kZahlwerkVersion;

  const std::string title = text.substr(0, text.find('\n'));
  EXPECT_TRUE(title.starts_with(".TH ZAHLWERK 1 ")) << title;
  EXPECT_TRUE(title.ends_with("\"" + version + "\" \"User Commands\"")) << title;
  EXPECT_NE(text.find("Print \"" + version + "\" and exit."), std::string::npos);
  EXPECT_NE(text.find("\"calcul (Zahlwerk) " + std::string(kZahlwerkVersion) + "\""),
            std::string::npos);
}

}  // namespace
