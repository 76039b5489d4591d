// The window that a terminal with fewer rows than the screen shows onto it:
// which rows of the model are in view, where the window rests, how the user
// pans it, and the marker that tells there is more.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/key.h"
#include "console/platform.h"
#include "console/text_screen.h"

struct Window {
  int top = 1;         // the first model row in view
  int rows = 25;       // how many model rows are in view, from terminal row 1 on
  bool marked = true;  // false: no marker even with rows out of view (the last frame)
  bool operator==(const Window&) const = default;
};

// The row where the program waits for the user: the cursor's row while the
// cursor is shown (the line input, a choice box), else the row the screen
// keeps in view (a closing dialog), else none.
// `terminal_rows`: the rows of the terminal the window is for.
std::optional<int> WaitingRow(const TextScreen& screen, const CursorView& cursor,
                              int terminal_rows);

// The window at rest on a terminal of `terminal_rows` rows: the whole screen
// when it fits, else as near the top as it can be with the waiting row in view.
Window RestingWindow(int model_rows, int terminal_rows, std::optional<int> waiting_row);

// What the painter draws over the right end of the window's last row while
// rows are out of view: code page 437 cells in the colours `attr`; empty
// when the whole screen is in view or the window is unmarked.
std::vector<Cell> WindowMarker(const Window& window, int model_rows, std::uint8_t attr);

// Where the window stands from frame to frame, and the keys that pan it.
class Viewport {
 public:
  // The window for the next frame: where the user panned it, else at rest.
  // A terminal narrower than the screen shows no window and does not pan.
  Window Place(const TextScreen& screen, const CursorView& cursor, TerminalSize size);
  // Sorts keys as they arrive. While the window last placed is smaller than
  // the screen and the cursor is hidden, Up, Down, Page Up, Page Down, Home
  // and End move the window and are taken; any other key goes on to the
  // program and brings the window back to rest. Returns the keys that go on;
  // `moved` tells whether a key was taken.
  std::vector<Key> Sort(std::vector<Key> keys, bool& moved);
  const Window& Last() const { return last_; }

 private:
  bool Pan(const Key& key);

  Window last_;
  Window resting_;
  int model_rows_ = 25;
  bool can_pan_ = false;
  std::optional<int> panned_top_;
};
