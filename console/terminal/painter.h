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
#include "console/terminal/terminal_caps.h"
#include "console/text_screen.h"

struct TerminalSize {
  int rows = 25;
  int columns = 80;
  bool operator==(const TerminalSize&) const = default;
};

// How the terminal takes a cursor shape: DECSCUSR, or the Linux console's CSI ? n c.
enum class CursorDialect { Decscusr, LinuxConsole };

class Painter {
 public:
  // A frame bigger than this goes out inside synchronized output; clock
  // ticks and typed characters stay small and unwrapped.
  static constexpr std::size_t kSynchronizeFrom = 256;

  explicit Painter(CursorDialect dialect = CursorDialect::Decscusr, TerminalCapabilities caps = {})
      : dialect_(dialect), caps_(caps) {}

  // The bytes of one frame: from what the terminal shows now to the model.
  std::string Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size);
  // Forgets what the terminal shows: the next frame repaints every cell.
  void Invalidate();

 private:
  struct Notice {
    int rows_needed;
    TerminalSize size;
    bool operator==(const Notice&) const = default;
  };

  void PaintNotice(const Notice& notice);
  void PaintCells(const TextScreen& screen, TerminalSize size);
  void PaintRow(const TextScreen& screen, int row, TerminalSize size);
  // Erases the changed run of blanks that starts at `column`, when the
  // terminal fills erased cells with the background colour and that is
  // shorter than writing them; returns the column after the run, or 0.
  int EraseBlankRun(const TextScreen& screen, int row, int column, TerminalSize size);
  void PlaceCursor(const TextScreen& screen, const CursorView& cursor);
  void MoveTo(int row, int column);
  // The bytes that write columns first..last of `row` again as shown, in the
  // pen's colours; nullopt when a cell there is unknown or in other colours.
  std::optional<std::string> Rewrite(int row, int first, int last) const;
  void SetPen(std::uint8_t attr);
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * TextScreen::kColumns + column - 1);
  }
  bool Shows(int row, int column, const Cell& cell) const {
    const std::size_t i = Index(row, column);
    return known_[i] && shown_[i] == cell;
  }

  CursorDialect dialect_;
  TerminalCapabilities caps_;
  std::string out_;
  // What the terminal shows: a cell where known_ is set; the terminal's
  // default blank elsewhere. Empty when nothing is known.
  std::vector<Cell> shown_;
  std::vector<bool> known_;
  int shown_rows_ = 0;
  // The colour attribute in effect; nullopt when unknown or the terminal's
  // default (pen_default_).
  std::optional<std::uint8_t> pen_;
  bool pen_default_ = false;
  // The terminal cursor; 0 when unknown (the column after a write into column 80).
  int row_ = 0;
  int column_ = 0;
  std::optional<bool> cursor_visible_;
  std::optional<int> cursor_style_;
  std::optional<Notice> notice_;
  int resize_asked_for_rows_ = 0;
};
