#include "console/terminal/cursor_moves.h"

#include <cstdlib>

namespace {

// Rewriting cells costs at least a byte each; past this many a relative move
// (at most 5 bytes below 100 columns) always wins.
constexpr int kLongestOverwrite = 5;
// Repeated single-byte moves (line feeds, backspaces) beyond this never win.
constexpr int kLongestRepeat = 4;

// CSI n final, with a parameter of 1 left out (the default).
std::string Relative(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

void Keep(std::optional<std::string>& best, std::string candidate) {
  if (!best || candidate.size() < best->size()) best = std::move(candidate);
}

std::string Absolute(int row, int column) {
  std::string s = "\x1b[";
  if (row != 1 || column != 1) s += std::to_string(row);
  if (column != 1) {
    s += ';';
    s += std::to_string(column);
  }
  s += 'H';
  return s;
}

// Ways along a row from `from` (0: unknown) to `to`, the row being reached already.
std::optional<std::string> Horizontal(int row, int from, int to, const Overwrite& overwrite) {
  if (from == to) return std::string();
  std::optional<std::string> best;
  if (to == 1) {
    Keep(best, "\r");
  } else {
    Keep(best, "\x1b[" + std::to_string(to) + "G");
    if (to - 1 <= kLongestOverwrite) {
      if (auto cells = overwrite(row, 1, to - 1)) Keep(best, "\r" + *cells);
    }
  }
  if (from == 0) return best;
  const int distance = to - from;
  if (distance > 0) {
    Keep(best, Relative(distance, 'C'));
    if (distance <= kLongestOverwrite) {
      if (auto cells = overwrite(row, from, to - 1)) Keep(best, *cells);
    }
  } else {
    Keep(best, Relative(-distance, 'D'));
    if (-distance <= kLongestRepeat)
      Keep(best, std::string(static_cast<std::size_t>(-distance), '\b'));
  }
  return best;
}

}  // namespace

std::string CheapestMove(int from_row, int from_column, int to_row, int to_column,
                         const Overwrite& overwrite) {
  if (from_row == to_row && from_column == to_column && from_row != 0 && from_column != 0) {
    return {};
  }
  std::optional<std::string> best = Absolute(to_row, to_column);
  if (from_row == 0) return *best;

  std::optional<std::string> vertical;
  const int down = to_row - from_row;
  if (down == 0) {
    vertical = std::string();
  } else {
    Keep(vertical, "\x1b[" + (to_row == 1 ? std::string() : std::to_string(to_row)) + "d");
    if (down > 0) {
      Keep(vertical, Relative(down, 'B'));
      if (down <= kLongestRepeat) Keep(vertical, std::string(static_cast<std::size_t>(down), '\n'));
    } else {
      Keep(vertical, Relative(-down, 'A'));
    }
  }
  if (auto across = Horizontal(to_row, from_column, to_column, overwrite)) {
    Keep(best, *vertical + *across);
  }
  return *best;
}
