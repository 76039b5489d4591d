// Test helpers: the screen model as plain rows of text and colour runs,
// and a headless run of a routine.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_platform.h"

// Row r as UTF-8 text, trailing blanks removed.
std::string RowText(const TextScreen& screen, int row);
// Rows first..last as UTF-8 texts, trailing blanks removed.
std::vector<std::string> RowTexts(const TextScreen& screen, int first, int last);
// The colour runs of row r, e.g. "15/4 x80" or "0/7 x37, 15/2 x10, 0/7 x33".
// A blinking foreground is written as foreground + 16.
std::string RowColours(const TextScreen& screen, int row);
// The colour pair of one cell, e.g. "14/1".
std::string CellColours(const TextScreen& screen, int row, int column);
// Columns first..last of a row as UTF-8 text (blanks kept).
std::string Cells(const TextScreen& screen, int row, int first, int last);

// A console over a headless platform with the fixed test clock
// (3 February 2024, 12:00:00.25).
struct HeadlessConsole {
  HeadlessPlatform platform;
  Console console{platform};

  struct Outcome {
    bool script_ran_dry = false;
    std::optional<int> exit_status;
    std::string exit_reason;  // why the program ended, as told to the platform
  };
  // Runs the routine until it returns, the program ends or the script runs dry.
  Outcome Run(const std::function<void(Console&)>& routine);
  TextScreen& Screen() { return console.Screen(); }
};
