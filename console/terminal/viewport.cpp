#include "console/terminal/viewport.h"

#include <algorithm>

namespace {

// Code page 437 arrows: more below, more above, more on both sides.
constexpr std::uint8_t kArrowDown = 0x1F;
constexpr std::uint8_t kArrowUp = 0x1E;
constexpr std::uint8_t kArrowUpDown = 0x12;

int LastTop(int model_rows, int rows) {
  return std::max(1, model_rows - rows + 1);
}

}  // namespace

std::optional<int> WaitingRow(const TextScreen& screen, const CursorView& cursor,
                              int terminal_rows) {
  if (cursor.visible) return screen.RawRow();
  return screen.RowKeptInView(terminal_rows);
}

Window RestingWindow(int model_rows, int terminal_rows, std::optional<int> waiting_row) {
  const int rows = std::clamp(terminal_rows, 1, model_rows);
  int top = 1;
  if (waiting_row) top = std::clamp(*waiting_row - rows + 1, 1, LastTop(model_rows, rows));
  return {top, rows};
}

std::vector<Cell> WindowMarker(const Window& window, int model_rows, std::uint8_t attr) {
  const bool above = window.top > 1;
  const bool below = window.top + window.rows - 1 < model_rows;
  if (!window.marked || (!above && !below)) return {};
  // One cell, in column 80: the footers and the table of primes leave it
  // blank, where a wider marker would cover the clock or numbers.
  const std::uint8_t arrow = above && below ? kArrowUpDown : above ? kArrowUp : kArrowDown;
  return {Cell{arrow, attr}};
}

Window Viewport::Place(const TextScreen& screen, const CursorView& cursor, TerminalSize size) {
  model_rows_ = screen.Rows();
  const Window resting =
      RestingWindow(model_rows_, size.rows, WaitingRow(screen, cursor, size.rows));
  can_pan_ = size.columns >= TextScreen::kColumns && resting.rows < model_rows_ && !cursor.visible;
  // A window that would rest elsewhere now (a dialog came up, the terminal
  // was resized) comes back from where it was panned to.
  if (!can_pan_ || resting != resting_) panned_top_.reset();
  resting_ = resting;
  last_ = resting;
  if (panned_top_) {
    panned_top_ = std::clamp(*panned_top_, 1, LastTop(model_rows_, last_.rows));
    last_.top = *panned_top_;
  }
  return last_;
}

std::vector<Key> Viewport::Sort(std::vector<Key> keys, bool& moved) {
  moved = false;
  std::vector<Key> passed;
  for (Key& key : keys) {
    if (can_pan_ && Pan(key)) {
      moved = true;
    } else {
      panned_top_.reset();
      last_ = resting_;
      passed.push_back(std::move(key));
    }
  }
  return passed;
}

bool Viewport::Pan(const Key& key) {
  const int page = last_.rows;
  const int last_top = LastTop(model_rows_, page);
  int top = last_.top;
  // Shift with a cursor key reads as the plain key.
  const Key plain = key.Unshifted();
  if (plain == KeyName::Up) {
    top -= 1;
  } else if (plain == KeyName::Down) {
    top += 1;
  } else if (plain == KeyName::PageUp) {
    top -= page;
  } else if (plain == KeyName::PageDown) {
    top += page;
  } else if (plain == KeyName::Home) {
    top = 1;
  } else if (plain == KeyName::End) {
    top = last_top;
  } else {
    return false;
  }
  panned_top_ = std::clamp(top, 1, last_top);
  last_.top = *panned_top_;
  return true;
}
