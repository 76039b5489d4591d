// list in a real terminal refuses at once what it cannot show as text,
// where a read would block (a FIFO without a writer, the terminal itself)
// or show rows of '?' (a program): "keine Textdatei", a key, status 1.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "harness/zahlwerk_session.h"

namespace {

namespace fs = std::filesystem;

TEST(ListOpen, FifoTerminalAndProgramAreNoTextFiles) {
  std::string pattern = (fs::temp_directory_path() / "zw-list-open-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  ASSERT_EQ(mkfifo((dir / "calcul.txt").c_str(), 0600), 0);
  for (const std::string& name :
       {std::string("./calcul.txt"), std::string("/dev/tty"), std::string(ZAHLWERK_BINARY)}) {
    SCOPED_TRACE(name);
    PtyOptions options;
    options.time_zone = "UTC0";
    options.arguments = {name};
    options.working_directory = dir.string();
    PtyTerminal terminal(LIST_BINARY, options);
    ASSERT_TRUE(terminal.WaitForTextAnywhere("ist keine Textdatei.", kScreenTimeout))
        << terminal.Dump();
    EXPECT_EQ(terminal.Text(3, 3, 11), "Die Datei \"");
    terminal.Send(" ");
    const std::optional<ExitStatus> status = terminal.WaitExit(kScreenTimeout);
    ASSERT_TRUE(status) << terminal.Dump();
    EXPECT_EQ(status->ShellStatus(), 1);
    ExpectTerminalRestored(terminal);
  }
  fs::remove_all(dir);
}

}  // namespace
