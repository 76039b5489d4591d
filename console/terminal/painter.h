// Turns the screen model into the bytes that bring a terminal up to date.
// Keeps a copy of what the terminal shows (ShownRows), so a frame carries
// only the cells that changed, and writes them through a TerminalWriter,
// which adds the cursor moves between runs and the colour changes. Where the
// terminal can move rows, a frame moves them or writes them, whichever is
// shorter. A terminal too narrow for the screen shows a notice instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/platform.h"
#include "console/terminal/pen_colours.h"
#include "console/terminal/shown_rows.h"
#include "console/terminal/terminal_caps.h"
#include "console/terminal/terminal_texts.h"
#include "console/terminal/terminal_writer.h"
#include "console/terminal/viewport.h"
#include "console/text_screen.h"

// CUP to the model's cursor in a window whose first row is model row `top`
// (the line-full state shows in the last column).
std::string MoveToModelCursor(const TextScreen& screen, int top);

class Painter {
 public:
  // A frame bigger than this goes out inside synchronized output; clock
  // ticks and typed characters stay small and unwrapped.
  static constexpr std::size_t kSynchronizeFrom = 256;

  explicit Painter(CursorDialect dialect = CursorDialect::Decscusr, TerminalCapabilities caps = {},
                   TerminalTexts texts = {})
      : dialect_(dialect), caps_(caps), texts_(std::move(texts)), writer_(caps) {}

  // The bytes of one frame: from what the terminal shows now to the model.
  // A terminal with fewer rows than the model shows the window at rest.
  std::string Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size);
  // The same with the model rows of `window` at terminal rows 1 on, and the
  // window's marker over the right end of its last row. With
  // `unchanged_since`, the caller vouches that `screen` is the model of the
  // last frame and changed only in the rows it marks changed since that
  // count (TextScreen::Changes): only those rows are compared.
  std::string Frame(const TextScreen& screen, const CursorView& cursor, TerminalSize size,
                    Window window, std::optional<std::uint64_t> unchanged_since = std::nullopt);
  // The bytes that put the model's cells back where the window's marker
  // stands (empty without a marker), for a restore that cannot paint a
  // frame, as after a signal. Changes nothing the painter knows.
  std::string MarkerErase(const TextScreen& screen, const Window& window) const;
  // A cursor move to the first row below the notice, where a command's
  // output leaves it whole; empty when the notice fills the terminal.
  std::string BelowNotice() const;
  // Forgets what the terminal shows: the next frame repaints every cell.
  void Invalidate();
  // The language the too-small notice is written in from the next frame on.
  void SetLanguage(std::string_view tag) { language_ = tag; }
  // Whether the terminal shows the too-small notice instead of the screen.
  bool ShowsNotice() const { return notice_.has_value(); }
  // Whether nothing is known of what the terminal shows: the next frame
  // repaints every cell.
  bool Invalidated() const { return shown_.Rows() == 0 && !notice_; }
  // The bytes that leave the terminal at the program's end, before its modes
  // are restored: the notice erased and the cursor at the top, or the cursor
  // where the model's stands. A model that is all blank on black is left as
  // a terminal cleared in its own colours, which need not be black.
  std::string Leave(const TextScreen& screen, int top = 1);

 private:
  struct Notice {
    int rows_needed;
    TerminalSize size;
    // The row the program waits on while its cursor shows (UTF-8, trimmed),
    // so a question such as "Hit any key" is not hidden by the notice.
    std::string waiting_line;
    bool operator==(const Notice&) const = default;
  };

  // What a frame's rows depend on besides the model's cells: when it is the
  // same as the last frame's, rows the model did not change need no look.
  struct Layout {
    Window window;
    int model_rows;
    int marker_gap;  // the column where the cursor hides the marker, or 0
    bool operator==(const Layout&) const = default;
  };
  // What the terminal shows and the state the bytes left it in: kept while
  // a frame tries moving rows, to go back if writing them is shorter.
  struct Kept {
    ShownRows shown;
    TerminalWriter::State writer;
  };

  void PaintNotice(const Notice& notice);
  void PaintCells(const TextScreen& screen, const Window& window, bool cursor_shown,
                  TerminalSize size, std::optional<std::uint64_t> unchanged_since);
  // Puts terminal row `row` as the frame wants it into wanted_.
  void FillWanted(const TextScreen& screen, const Window& window, int row);
  const Cell* WantedRow(int row) const {
    return &wanted_[static_cast<std::size_t>((row - 1) * shown_.Columns())];
  }
  // Paints the differing rows, moving rows with the terminal's own commands
  // where that takes fewer bytes than writing them; false (and nothing
  // painted) when no rows can be moved into place. `marker_cells`: how many
  // cells at the right end of a row the window's marker takes.
  bool PaintByMovingRows(const std::vector<int>& differing, TerminalSize size, int marker_cells);
  // The fewest bytes that writing the differing rows could take.
  std::size_t LeastWritten(const std::vector<int>& differing) const;
  void MoveRows(int top, int bottom, int shift, TerminalSize size);
  Kept Keep() const { return {shown_, writer_.Kept()}; }
  void GoBackTo(Kept kept);
  // Brings terminal row `row` up to the cells it should show.
  void PaintRow(int row, const Cell* wanted, TerminalSize size);
  // Erases the changed run of blanks that starts at `column`, when the
  // terminal fills erased cells with the background colour and that is
  // shorter than writing them; returns the column after the run, or 0.
  int EraseBlankRun(int row, const Cell* wanted, int column, TerminalSize size);
  void PlaceCursor(const TextScreen& screen, const CursorView& cursor, int top);
  ColourMode Colours() const { return caps_.colours; }

  CursorDialect dialect_;
  TerminalCapabilities caps_;
  TerminalTexts texts_;
  std::string language_ = "de";
  // What the terminal shows; no rows when nothing is known. Its columns: the
  // screen's, or the terminal's where that is narrower.
  ShownRows shown_;
  TerminalWriter writer_;
  std::optional<Layout> layout_;
  // The rows the frame wants, terminal row by row.
  std::vector<Cell> wanted_;
  std::optional<Notice> notice_;
  int notice_rows_ = 0;  // terminal rows the notice takes
  int resize_asked_for_rows_ = 0;
};
