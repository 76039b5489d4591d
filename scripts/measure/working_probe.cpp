// The working of calcul's commands for scripts/measure/working_oracle.py and
// working_speed.py, built against a tree's build:
//   working_probe            each line of stdin: the rows of its working, one
//                            "S text" (step), "A text" (answer) or "M text"
//                            (message) line each, then an empty line
//   working_probe --time N   each line of stdin typed into calcul on the
//                            headless platform at 80 x 25, N times: the
//                            median time from Enter to the last row drawn
//                            and of the whole run with Enter, one
//                            "milliseconds total_milliseconds line" output
//                            line each
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_platform.h"
#include "console/keyboard.h"
#include "helpers/calcul/pocket_calculator.h"
#include "helpers/calcul/working_command.h"

namespace {

void PrintWorking(const std::string& line) {
  const std::optional<Working> working = ShowWorking(line);
  if (working) {
    for (const WorkingRow& row : *working) {
      const char kind = row.kind == WorkingRow::Kind::Step     ? 'S'
                        : row.kind == WorkingRow::Kind::Answer ? 'A'
                                                               : 'M';
      std::cout << kind << ' ' << row.text << '\n';
    }
  }
  std::cout << '\n';
}

// One run of calcul: the line typed, Enter, the working drawn, Esc. Typing
// is the same with and without Enter, so the difference is Enter's cost.
double RunMilliseconds(const std::string& line, bool enter) {
  HeadlessPlatform platform;
  platform.SetSize({.rows = 25, .columns = 80});
  Console console(platform);
  platform.Type(line);
  if (enter) platform.Press(KeyName::Enter);
  platform.Press(KeyName::Esc);
  const auto start = std::chrono::steady_clock::now();
  try {
    PocketCalculator(console);
  } catch (...) {
    // The script ran dry or the program ended: the run is over either way.
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const bool time = argc == 3 && std::string(argv[1]) == "--time";
  const int runs = time ? std::max(1, std::stoi(argv[2])) : 0;
  for (std::string line; std::getline(std::cin, line);) {
    if (!time) {
      PrintWorking(line);
      std::cout.flush();
      continue;
    }
    std::vector<double> with, without;
    for (int i = 0; i < runs; ++i) {
      with.push_back(RunMilliseconds(line, true));
      without.push_back(RunMilliseconds(line, false));
    }
    std::cout << std::max(0.0, Median(with) - Median(without)) << ' ' << Median(with) << ' ' << line
              << '\n';
  }
}
