// list lays itself out for the terminal's window: it pages by the window's
// height at any size, its footer always in view, fills a large window, and
// lays itself out again when the window is resized, keeping its top line.
#include <gtest/gtest.h>

#include <string>

#include "harness/zahlwerk_session.h"

namespace {

const std::string kTeilbar = std::string(ZAHLWERK_SOURCE_DIR) + "/data/teilbar.txt";
constexpr int kTeilbarLines = 206;  // none wider than 80 columns

PtyOptions Sized(int rows, int columns) {
  PtyOptions options;
  options.rows = rows;
  options.columns = columns;
  options.time_zone = "UTC0";
  options.arguments = {kTeilbar};
  return options;
}

// "Zeilen 24-46 von 206" for a page of `text_rows` rows from line `top`.
std::string Lines(int top, int text_rows) {
  return "Zeilen " + std::to_string(top) + "-" + std::to_string(top + text_rows - 1) + " von " +
         std::to_string(kTeilbarLines);
}

bool FooterAt(const PtyTerminal& terminal, int row) {
  return terminal.RowText(row).find("Beenden: Esc q") != std::string::npos;
}

TEST(ListWindow, PagesByTheWindowsHeightWithItsFooterInView) {
  for (const auto& [rows, columns] : {std::pair{24, 80}, std::pair{25, 80}, std::pair{50, 160}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    PtyTerminal terminal(LIST_BINARY, Sized(rows, columns));
    const int text_rows = rows - 2;
    ASSERT_TRUE(terminal.WaitForTextAnywhere(Lines(1, text_rows), kScreenTimeout))
        << terminal.Dump();
    // The title ends at the window's right edge, the footer is its last row.
    EXPECT_EQ(terminal.Text(1, columns - 20, 21), " " + Lines(1, text_rows) + " ")
        << terminal.Dump();
    EXPECT_TRUE(FooterAt(terminal, rows)) << terminal.Dump();
    for (int top = 1 + text_rows; top <= kTeilbarLines; top += text_rows) {
      terminal.Send("\x1b[6~");  // Page Down
      const int shown = std::min(top, kTeilbarLines - text_rows + 1);
      ASSERT_TRUE(terminal.WaitForTextAnywhere(Lines(shown, text_rows), kScreenTimeout))
          << terminal.Dump();
      EXPECT_TRUE(FooterAt(terminal, rows)) << terminal.Dump();
    }
    terminal.Send("q");
    ASSERT_TRUE(terminal.WaitExit(kScreenTimeout)) << terminal.Dump();
  }
}

TEST(ListWindow, ALargeWindowIsFilledWithText) {
  PtyTerminal terminal(LIST_BINARY, Sized(50, 160));
  ASSERT_TRUE(terminal.WaitForTextAnywhere(Lines(1, 48), kScreenTimeout)) << terminal.Dump();
  // Row 49 shows line 48, not a blank below an 80 x 25 picture; the bars (red: 1 in the terminal's
  // colour order) span the width.
  EXPECT_NE(terminal.RowText(49), "") << terminal.Dump();
  EXPECT_EQ(terminal.View().ColourRuns(1), "15/1 x160");
  EXPECT_EQ(terminal.View().ColourRuns(50), "15/1 x160");
  terminal.Send("q");
  ASSERT_TRUE(terminal.WaitExit(kScreenTimeout)) << terminal.Dump();
}

TEST(ListWindow, AResizeLaysTheTextOutAgainKeepingTheTopLine) {
  PtyTerminal terminal(LIST_BINARY, Sized(25, 80));
  ASSERT_TRUE(terminal.WaitForTextAnywhere(Lines(1, 23), kScreenTimeout)) << terminal.Dump();
  terminal.Send("\x1b[6~");
  ASSERT_TRUE(terminal.WaitForTextAnywhere(Lines(24, 23), kScreenTimeout)) << terminal.Dump();
  const std::string top = terminal.RowText(2);
  terminal.Resize(40, 120);
  ASSERT_TRUE(terminal.WaitForTextAnywhere(Lines(24, 38), kScreenTimeout)) << terminal.Dump();
  EXPECT_EQ(terminal.RowText(2), top);
  EXPECT_TRUE(FooterAt(terminal, 40)) << terminal.Dump();
  EXPECT_EQ(terminal.View().ColourRuns(40), "15/1 x120");
  terminal.Resize(25, 80);
  ASSERT_TRUE(terminal.WaitForTextAnywhere(Lines(24, 23), kScreenTimeout)) << terminal.Dump();
  EXPECT_EQ(terminal.RowText(2), top);
  EXPECT_TRUE(FooterAt(terminal, 25)) << terminal.Dump();
  terminal.Send("q");
  ASSERT_TRUE(terminal.WaitExit(kScreenTimeout)) << terminal.Dump();
}

}  // namespace
