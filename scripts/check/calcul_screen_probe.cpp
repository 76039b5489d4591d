// Feeds lines through calcul's screen on the headless platform, for
// scripts/check/calcul_oracle.py: each line of stdin is typed into a fresh
// calculator at 80 x 25 and Enter pressed; a line "c EXPR" prints the row
// below it (the result or the message), a line "t TABELLE-LINE" prints rows
// 3 to 12 of the table, separated by tabs. One output line per input line.
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/keyboard.h"
#include "helpers/calcul/pocket_calculator.h"
#include "support/screen_dump.h"

int main() {
  std::ios::sync_with_stdio(false);
  for (std::string line; std::getline(std::cin, line);) {
    if (line.size() < 2) continue;
    const bool table = line[0] == 't';
    HeadlessConsole h;
    h.platform.Type(line.substr(2)).Press(KeyName::Enter);
    h.Run(PocketCalculator);
    if (!table) {
      std::cout << RowText(h.Screen(), 4) << '\n';
      continue;
    }
    for (int row = 3; row <= 12; ++row)
      std::cout << (row > 3 ? "\t" : "") << RowText(h.Screen(), row);
    std::cout << '\n';
  }
}
