// Turns the screen model into the bytes that bring a terminal up to date.
// Keeps a copy of what the terminal shows, so a frame carries only the
// cells that changed, the cursor moves between runs and the colour changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/terminal/viewport.h"
#include "console/text_screen.h"

// How the terminal takes a cursor shape: DECSCUSR, or the Linux console's CSI ? n c.
enum class CursorDialect { Decscusr, LinuxConsole };

class Painter {
 public:
  // A frame bigger than this goes out inside synchronized output; clock
  // ticks and typed characters stay small and unwrapped.
  static constexpr std::size_t kSynchronizeFrom = 256;

  explicit Painter(CursorDialect dialect = CursorDialect::Decscusr) : dialect_(dialect) {}

  // The bytes of one frame: from what the terminal shows now to the model.
  // A terminal with fewer rows than the model shows the window at rest.
  std::string Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size);
  // The same with the model rows of `window` at terminal rows 1 on, and the
  // window's marker over the right end of its last row.
  std::string Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size,
                    Window window);
  // Forgets what the terminal shows: the next frame repaints every cell.
  void Invalidate();
  // Whether the terminal shows the too-small notice instead of the screen.
  bool ShowsNotice() const { return notice_.has_value(); }
  // The bytes that leave the terminal at the program's end, before its modes
  // are restored: the notice erased and the cursor at the top, or the cursor
  // where the model's stands. A model that is all blank on black is left as
  // a terminal cleared in its own colours, which need not be black.
  std::string Leave(const TextScreen& screen, int top = 1);

 private:
  struct Notice {
    int rows_needed;
    TerminalSize size;
    bool operator==(const Notice&) const = default;
  };

  void PaintNotice(const Notice& notice);
  void PaintCells(const TextScreen& screen, const Window& window, bool cursor_shown);
  void PlaceCursor(const TextScreen& screen, const CursorView& cursor, int top);
  void MoveTo(int row, int column);
  void SetPen(std::uint8_t attr);

  CursorDialect dialect_;
  std::string out_;
  // What the terminal shows; empty when unknown.
  std::vector<Cell> shown_;
  int shown_rows_ = 0;
  // The colour attribute in effect; nullopt when unknown or the terminal's default.
  std::optional<std::uint8_t> pen_;
  // The terminal cursor; 0 when unknown (the column after a write into column 80).
  int row_ = 0;
  int column_ = 0;
  std::optional<bool> cursor_visible_;
  std::optional<int> cursor_style_;
  std::optional<Notice> notice_;
  int resize_asked_for_rows_ = 0;
};
