/*
 * Turns the screen model into strings that tests can compare, and runs routines headless. The row
 * texts are all built on Cells, the colour runs on CellColours. Rows and columns count from 1, and
 * ranges include both ends.
 */
#include "support/screen_dump.h"

#include "console/cp437.h"

std::string RowText(const TextScreen& screen, int row) {
  std::string text = Cells(screen, row, 1, screen.Columns());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::vector<std::string> RowTexts(const TextScreen& screen, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) rows.push_back(RowText(screen, row));
  return rows;
}

std::string CellColours(const TextScreen& screen, int row, int column) {
  const Cell& cell = screen.At(row, column);
  return std::to_string(cell.Foreground() + (cell.Blink() ? 16 : 0)) + "/" +
         std::to_string(cell.Background());
}

std::string RowColours(const TextScreen& screen, int row) {
  std::string runs;
  std::string current;
  int count = 0;
  // Closes the current run. It does nothing at the first column, where the count is still 0.
  auto flush = [&] {
    if (count == 0) return;
    if (!runs.empty()) runs += ", ";
    runs += current + " x" + std::to_string(count);
  };
  for (int column = 1; column <= screen.Columns(); ++column) {
    std::string colours = CellColours(screen, row, column);
    if (colours != current) {
      flush();
      current = colours;
      count = 0;
    }
    ++count;
  }
  // The last run has no colour change after it: for 2 cells of 0/7 and 78 of 14/1, this adds the
  // "14/1 x78".
  flush();
  return runs;
}

std::string Cells(const TextScreen& screen, int row, int first, int last) {
  std::string bytes;
  for (int column = first; column <= last; ++column) {
    bytes += static_cast<char>(screen.At(row, column).ch);
  }
  // Converted only once gathered: a cell holds one code page 437 byte, but its UTF-8 form can take
  // several, so a string's size is not its column count.
  return Cp437ToUtf8(bytes);
}

// A plain return leaves the outcome at its defaults; exceptions other than these two pass through
// to the test.
HeadlessConsole::Outcome HeadlessConsole::Run(const std::function<void(Console&)>& routine) {
  Outcome outcome;
  try {
    RunRoutine(console, routine);
  } catch (const HeadlessPlatform::ScriptExhausted&) {
    outcome.script_ran_dry = true;
  } catch (const HeadlessPlatform::ProgramEnded& ended) {
    outcome.exit_status = ended.status;
    outcome.exit_reason = ended.reason;
  }
  return outcome;
}
