/*
 * Shared steps for the end-to-end tests: launch the binary in a pseudo-terminal, wait until the
 * emulated screen shows a known text, and check the state the terminal is left in. The waiting
 * functions report a timeout as false, so the caller decides how to fail. The restore check
 * records gtest failures itself and goes on after each one.
 */
#include "harness/zahlwerk_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

std::unique_ptr<PtyTerminal> StartZahlwerk(int rows, int columns,
                                           std::vector<std::string> environment) {
  PtyOptions options;
  options.environment = std::move(environment);
  options.rows = rows;
  options.columns = columns;
  options.time_zone = "UTC0";
  return std::make_unique<PtyTerminal>(ZAHLWERK_BINARY, options);
}

bool WaitForMenu(PtyTerminal& terminal) {
  return terminal.WaitFor(
      [&] {
        // 25 rows and more: the whole menu; 24: rows 2 to 25, the footer
        // with the marker; fewer: the top rows.
        const int rows = terminal.View().Rows();
        // At 24 rows the view is one row further down: the first entry stands in row 2 instead of
        // 3, the footer in row 24 instead of 25.
        if (rows == 24) {
          return terminal.RowText(2) == "  (1)  Taschenrechner" &&
                 terminal.Text(24, 17, 17) == kMenuStatusHint && terminal.Text(24, 80, 1) == "▲";
        }
        return terminal.RowText(3) == "  (1)  Taschenrechner" &&
               (rows >= 25 ? terminal.Text(25, 17, 17) == kMenuStatusHint
                           : terminal.Text(rows, 80, 1) == "▼");
      },
      kScreenTimeout);
}

bool TypeIntoField(PtyTerminal& terminal, int row, int column, std::string_view keys) {
  // On a timeout no key is sent.
  if (!terminal.WaitForText(row, column, "? ", kScreenTimeout)) return false;
  terminal.Send(keys);
  return true;
}

std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  // For a process already gone the first read fails and the list stays empty.
  for (pid_t child; file >> child;) children.push_back(child);
  return children;
}

void ExpectTerminalRestored(PtyTerminal& terminal) {
  EXPECT_TRUE(SameModes(terminal.InitialModes(), terminal.CurrentModes()))
      << DescribeModeDifference(terminal.InitialModes(), terminal.CurrentModes());
  TerminalCursor cursor = terminal.Cursor();
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.shape, VTERM_PROP_CURSORSHAPE_BLOCK);
  EXPECT_TRUE(terminal.View().PenIsDefault());
  // A mode never set is nullopt and passes like one switched off; only a last setting of "on"
  // fails.
  EXPECT_NE(terminal.View().PrivateMode(1036), true) << "Alt-sends-Escape left on";
  EXPECT_NE(terminal.View().PrivateMode(2026), true) << "synchronized output left open";
  EXPECT_NE(terminal.View().PrivateMode(2004), true) << "bracketed paste left on";
  EXPECT_NE(terminal.View().PrivateMode(1049), true) << "alternate screen not given back";
  EXPECT_NE(terminal.View().PrivateMode(1007), true) << "alternate scroll left on";
  EXPECT_NE(terminal.View().PrivateMode(1000), true) << "mouse reports left on";
  EXPECT_NE(terminal.View().PrivateMode(1006), true) << "SGR mouse reports left on";
  // The probe writes to the emulated screen, so it follows the cursor and pen checks.
  EXPECT_TRUE(terminal.View().ProbeAutowrap());
  EXPECT_EQ(terminal.View().CursorColour(), std::nullopt) << "cursor colour not given back";
}
