// list in a real terminal: a search typed as UTF-8 with an umlaut finds and
// marks its matches; a large file shows its first page before its row count,
// which arrives while the view waits for a key.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "harness/zahlwerk_session.h"

namespace {

namespace fs = std::filesystem;

class ListView : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zw-list-view-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  PtyOptions Options(const std::string& name) const {
    PtyOptions options;
    options.time_zone = "UTC0";
    options.arguments = {"./" + name};
    options.working_directory = dir_.string();
    return options;
  }
  fs::path dir_;
};

TEST_F(ListView, SearchWithAnUmlautTypedAsUtf8MarksTheMatch) {
  {
    std::ofstream file(dir_ / "regeln.txt", std::ios::binary);
    for (int i = 1; i <= 60; ++i) file << (i == 20 ? "Kein ÄRGER mit der Regel" : "Zeile") << '\n';
  }
  PtyTerminal terminal(LIST_BINARY, Options("regeln.txt"));
  ASSERT_TRUE(terminal.WaitForTextAnywhere("von 60", kScreenTimeout)) << terminal.Dump();
  terminal.Send("/\xC3\xA4rger\r");  // "/ärger" and Enter
  ASSERT_TRUE(terminal.WaitForText(21, 1, "Kein ÄRGER", kScreenTimeout)) << terminal.Dump();
  ASSERT_TRUE(terminal.WaitFor(
      [&] { return terminal.View().ColourRuns(21) == "0/7 x5, 15/5 x5, 0/7 x70"; }, kScreenTimeout))
      << terminal.Dump();
  terminal.Send("q");
  const std::optional<ExitStatus> status = terminal.WaitExit(kScreenTimeout);
  ASSERT_TRUE(status) << terminal.Dump();
  EXPECT_EQ(status->ShellStatus(), 0);
  ExpectTerminalRestored(terminal);
}

TEST_F(ListView, LargeFileFirstPageThenItsRowCount) {
  constexpr int kLines = 3'000'000;  // 14 bytes each: 42 MB
  {
    std::ofstream file(dir_ / "gross.txt", std::ios::binary);
    std::string block;
    for (int i = 1; i <= kLines; ++i) {
      const std::string digits = std::to_string(i);
      block += "Zeile " + std::string(7 - digits.size(), '0') + digits + '\n';
      if (block.size() > (1 << 20) || i == kLines) {
        file << block;
        block.clear();
      }
    }
  }
  PtyTerminal terminal(LIST_BINARY, Options("gross.txt"));
  ASSERT_TRUE(terminal.WaitForText(24, 1, "Zeile 0000023", kScreenTimeout)) << terminal.Dump();
  // End answers before the count is there, from the end of the file.
  terminal.Send("\x1b[F");
  ASSERT_TRUE(terminal.WaitForText(24, 1, "Zeile 3000000", kScreenTimeout)) << terminal.Dump();
  ASSERT_TRUE(terminal.WaitForTextAnywhere("Zeilen 2999978-3000000 von 3000000", kScreenTimeout))
      << terminal.Dump();
  terminal.Send("\x1b[A");
  ASSERT_TRUE(terminal.WaitForText(24, 1, "Zeile 2999999", kScreenTimeout)) << terminal.Dump();
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitExit(kScreenTimeout)) << terminal.Dump();
}

}  // namespace
