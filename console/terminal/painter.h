// Turns the screen model into the bytes that bring a terminal up to date.
// Keeps a copy of what the terminal shows, so a frame carries only the
// cells that changed, the cursor moves between runs and the colour changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/platform.h"
#include "console/terminal/terminal_caps.h"
#include "console/terminal/terminal_texts.h"
#include "console/terminal/viewport.h"
#include "console/text_screen.h"

// CUP to the model's cursor in a window whose first row is model row `top`
// (the line-full state shows in the last column).
std::string MoveToModelCursor(const TextScreen& screen, int top);

// How the terminal takes a cursor shape: DECSCUSR, or the Linux console's CSI ? n c.
enum class CursorDialect { Decscusr, LinuxConsole };

class Painter {
 public:
  // A frame bigger than this goes out inside synchronized output; clock
  // ticks and typed characters stay small and unwrapped.
  static constexpr std::size_t kSynchronizeFrom = 256;

  explicit Painter(CursorDialect dialect = CursorDialect::Decscusr, TerminalCapabilities caps = {},
                   TerminalTexts texts = {})
      : dialect_(dialect), caps_(caps), texts_(std::move(texts)) {}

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
  // Whether the terminal shows the too-small notice instead of the screen.
  bool ShowsNotice() const { return notice_.has_value(); }
  // Whether nothing is known of what the terminal shows: the next frame
  // repaints every cell.
  bool Invalidated() const { return shown_rows_ == 0 && !notice_; }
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
  // What the terminal shows, and where its pen and cursor are: kept while
  // a frame tries moving rows, to go back if writing them is shorter.
  struct ShownState {
    std::vector<Cell> shown;
    std::vector<bool> known;
    std::vector<bool> row_known;
    std::vector<std::optional<std::uint64_t>> digests;
    std::vector<bool> digest_stale;
    std::optional<std::uint8_t> pen;
    bool pen_default;
    int row;
    int column;
  };

  void PaintNotice(const Notice& notice);
  void PaintCells(const TextScreen& screen, const Window& window, bool cursor_shown,
                  TerminalSize size, std::optional<std::uint64_t> unchanged_since);
  // Puts terminal row `row` as the frame wants it into wanted_.
  void FillWanted(const TextScreen& screen, const Window& window, int row);
  const Cell* WantedRow(int row) const {
    return &wanted_[static_cast<std::size_t>((row - 1) * columns_)];
  }
  bool RowShows(int row, const Cell* wanted) const;
  // Paints the differing rows, moving rows with the terminal's own commands
  // where that takes fewer bytes than writing them; false (and nothing
  // painted) when no rows can be moved into place.
  bool PaintByMovingRows(const std::vector<int>& differing, TerminalSize size);
  void MoveRows(int top, int bottom, int shift, TerminalSize size);
  std::optional<std::uint64_t> ShownDigest(int row);
  ShownState Keep() const;
  void GoBackTo(ShownState state);
  // Brings terminal row `row` up to the cells it should show.
  void PaintRow(int row, const Cell* wanted, TerminalSize size);
  // Erases the changed run of blanks that starts at `column`, when the
  // terminal fills erased cells with the background colour and that is
  // shorter than writing them; returns the column after the run, or 0.
  int EraseBlankRun(int row, const Cell* wanted, int column, TerminalSize size);
  void PlaceCursor(const TextScreen& screen, const CursorView& cursor, int top);
  void MoveTo(int row, int column);
  // The bytes that write columns first..last of `row` again as shown, in the
  // pen's colours; nullopt when a cell there is unknown or in other colours.
  std::optional<std::string> Rewrite(int row, int first, int last) const;
  void SetPen(std::uint8_t attr);
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * columns_ + column - 1);
  }
  bool Shows(int row, int column, const Cell& cell) const {
    const std::size_t i = Index(row, column);
    return known_[i] && shown_[i] == cell;
  }

  CursorDialect dialect_;
  TerminalCapabilities caps_;
  TerminalTexts texts_;
  std::string out_;
  // What the terminal shows: a cell where known_ is set; the terminal's
  // default blank elsewhere. Empty when nothing is known.
  std::vector<Cell> shown_;
  std::vector<bool> known_;
  // Per row: whether every cell of it is known.
  std::vector<bool> row_known_;
  int shown_rows_ = 0;
  // The columns of each shown row: the screen's, or the terminal's where
  // that is narrower.
  int columns_ = TextScreen::kColumns;
  // A digest of each shown row, to find rows that moved; nullopt where a
  // cell is not known. Stale rows are digested when next needed.
  std::vector<std::optional<std::uint64_t>> digests_;
  std::vector<bool> digest_stale_;
  std::optional<Layout> layout_;
  // The rows the frame wants, terminal row by row.
  std::vector<Cell> wanted_;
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
  int notice_rows_ = 0;  // terminal rows the notice takes
  int resize_asked_for_rows_ = 0;
};
