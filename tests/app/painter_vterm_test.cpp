// The painter's frames replayed into a terminal emulator: after every frame
// each cell the emulator shows must equal the model's, with and without
// erasing in the background colour, across real screens of the program, a
// row changing colour, a resize and random edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/zahlwerk_terminal_texts.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/headless/headless_platform.h"
#include "console/terminal/painter.h"
#include "harness/vterm_view.h"
#include "menu/main_menu.h"
#include "support/frame_recorder.h"

namespace {

constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

using Frame = PresentedFrame;

std::vector<Frame> MenuFrames(const std::function<void(HeadlessPlatform&)>& script) {
  return RecordFrames(
      script, [](Console& console) { MainMenu(console); }, 0.5);
}

std::string Describe(const TerminalCell& cell) {
  return "'" + cell.text + "' " + std::to_string(cell.foreground.index) + "/" +
         std::to_string(cell.background.index) + (cell.blink ? "*" : "");
}

std::string Expected(const Cell& cell) {
  std::string glyph;
  AppendUtf8(glyph, cell.ch == 0 ? U' ' : Cp437ToUnicode(cell.ch));
  const int fg =
      kAnsi[static_cast<std::size_t>(cell.Foreground() & 7)] + (cell.Foreground() >= 8 ? 8 : 0);
  const int bg = kAnsi[static_cast<std::size_t>(cell.Background())];
  return "'" + glyph + "' " + std::to_string(fg) + "/" + std::to_string(bg) +
         (cell.Blink() ? "*" : "");
}

// A painter feeding an emulator of the given size.
struct Replay {
  TerminalCapabilities caps;
  TerminalSize size;
  Painter painter{CursorDialect::Decscusr, caps, ZahlwerkTerminalTexts()};
  VTermView view{size.rows, size.columns, [](std::string_view) {}};
  std::string sent;
  std::string last;  // the bytes of the last frame
  // Tracked: each frame tells the painter which rows changed since the last
  // one, as the terminal platform does for the console's model.
  bool tracked = false;
  std::optional<std::uint64_t> painted;

  Replay(bool erases, TerminalSize terminal) : Replay(TerminalCapabilities{erases}, terminal) {}
  Replay(TerminalCapabilities capabilities, TerminalSize terminal)
      : caps(capabilities), size(terminal) {}

  void Resize(TerminalSize terminal) {
    size = terminal;
    view.Resize(size.rows, size.columns);
    painter.Invalidate();  // as the platform does on a size report
  }

  // Paints one frame and checks every cell of the terminal; false at the
  // first difference, which is reported. A terminal with fewer rows shows
  // the window at rest.
  bool Paint(const Frame& frame, const std::string& what) {
    return PaintIn(frame,
                   RestingWindow(frame.screen.Rows(), size.rows,
                                 WaitingRow(frame.screen, frame.cursor, size.rows)),
                   what);
  }

  // The same with the model rows of `window` in view, its marker over the
  // right end of the last row in view.
  bool PaintIn(const Frame& frame, const Window& window, const std::string& what) {
    last = tracked ? painter.Frame(frame.screen, frame.cursor, size, window, painted)
                   : painter.Frame(frame.screen, frame.cursor, size, window);
    painted = frame.screen.Changes();
    sent += last;
    // Painting adds nothing to the terminal's history (shrinking the
    // terminal may: that is the emulator's own).
    const int history = view.RowsToHistory();
    view.Feed(last);
    if (view.RowsToHistory() != history) {
      ADD_FAILURE() << what << ": " << view.RowsToHistory() - history
                    << " rows scrolled into the history";
      return false;
    }
    const std::vector<Cell> marker =
        WindowMarker(window, frame.screen.Rows(), ZahlwerkTerminalTexts().marker_attr);
    // A screen wider than the terminal shows up to the terminal's edge.
    const int columns = std::min(frame.screen.Columns(), size.columns);
    const int marker_from = columns - static_cast<int>(marker.size()) + 1;
    const int cursor_row = frame.screen.RawRow() - window.top + 1;
    const int cursor_column = std::min(frame.screen.RawColumn(), columns);
    const bool cursor_shown = frame.cursor.visible && cursor_row >= 1 && cursor_row <= window.rows;
    for (int row = 1; row <= size.rows; ++row) {
      for (int column = 1; column <= size.columns; ++column) {
        const TerminalCell shown = view.Cell(row, column);
        const std::string got = Describe(shown);
        std::string want = "' ' -1/-1";
        if (row <= window.rows && column <= columns) {
          const bool marked = row == window.rows && column >= marker_from &&
                              !(cursor_shown && cursor_row == row && cursor_column == column);
          want = Expected(marked ? marker[static_cast<std::size_t>(column - marker_from)]
                                 : frame.screen.At(window.top + row - 1, column));
        }
        if (got != want) {
          ADD_FAILURE() << what << (caps.erases_in_background ? " (bce)" : " (no bce)") << ": cell "
                        << row << "," << column << " shows " << got << ", the model has " << want
                        << "\n"
                        << view.Dump();
          return false;
        }
      }
    }
    const TerminalCursor cursor = view.Cursor();
    EXPECT_EQ(cursor.visible, cursor_shown) << what;
    if (cursor_shown) {
      EXPECT_EQ(cursor.row, cursor_row) << what;
      EXPECT_EQ(cursor.column, cursor_column) << what;
    }
    return true;
  }

  bool PaintAll(const std::vector<Frame>& frames, const std::string& what) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (!Paint(frames[i], what + " frame " + std::to_string(i))) return false;
    }
    return true;
  }
};

// Whether the bytes erase cells in a colour (ED, EL, ECH), not counting a
// clear of the whole terminal in its default colours.
bool ErasesCells(const std::string& bytes) {
  const std::regex erase("\x1b\\[[0-9;]*[JKX]");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), erase);
       it != std::sregex_iterator(); ++it) {
    const auto at = static_cast<std::size_t>(it->position());
    if (it->str() == "\x1b[2J" && at >= 4 && bytes.compare(at - 4, 4, "\x1b[0m") == 0) continue;
    return true;
  }
  return false;
}

class PainterInEmulator : public testing::TestWithParam<bool> {};

TEST_P(PainterInEmulator, ScreensOfTheProgramShowCellForCell) {
  const bool bce = GetParam();
  // Menu, the ggT screen with digits, a Backspace and a result, back, English menu.
  const std::vector<Frame> menu = MenuFrames([](HeadlessPlatform& p) {
    p.Type("6")
        .Type("1")
        .Type("2")
        .Press(KeyName::Backspace)
        .Type("8\r")
        .Type("12\r")
        .Press(KeyName::Esc)
        .Type("e");
  });
  ASSERT_GT(menu.size(), 10u);
  Replay small(bce, {25, 80});
  EXPECT_TRUE(small.PaintAll(menu, "80 x 25"));
  EXPECT_EQ(ErasesCells(small.sent), bce);

  // The table of primes on 80 x 50 and back to the menu, in a 50-row terminal.
  const std::vector<Frame> primes =
      MenuFrames([](HeadlessPlatform& p) { p.Type("4").Press(KeyName::Esc).Type("d"); });
  Replay tall(bce, {50, 80});
  EXPECT_TRUE(tall.PaintAll(primes, "80 x 50"));
  EXPECT_EQ(ErasesCells(tall.sent), bce);

  // The same screens through the window of shorter terminals.
  for (const TerminalSize size : {TerminalSize{24, 80}, TerminalSize{20, 80}}) {
    const std::string name = "80 x " + std::to_string(size.rows);
    Replay menu_window(bce, size);
    EXPECT_TRUE(menu_window.PaintAll(menu, name + ", menu and ggT"));
    Replay primes_window(bce, size);
    EXPECT_TRUE(primes_window.PaintAll(primes, name + ", primes"));
  }
}

TEST_P(PainterInEmulator, AWholeRowChangingColourAndAResize) {
  const bool bce = GetParam();
  Replay replay(bce, {25, 80});
  Frame frame;
  frame.screen.SetColors(0, 7);
  frame.screen.ClearScreen();
  frame.screen.MoveCursor(10, 3);
  frame.screen.PrintText("Zeile zehn", PrintEnd::Stay);
  ASSERT_TRUE(replay.Paint(frame, "start"));

  // Row 10 turns white on green, then into a red bar with text at both ends.
  frame.screen.SetColors(15, 2);
  frame.screen.MoveCursor(10, 1);
  frame.screen.PrintText(std::string(80, ' '), PrintEnd::Stay);
  ASSERT_TRUE(replay.Paint(frame, "green row"));
  frame.screen.SetColors(15, 4);
  frame.screen.MoveCursor(10, 1);
  frame.screen.PrintText("ab" + std::string(76, ' ') + "yz", PrintEnd::Stay);
  ASSERT_TRUE(replay.Paint(frame, "red row"));

  // Larger: the cells beyond the model are blank in the default colours.
  replay.Resize({30, 100});
  ASSERT_TRUE(replay.Paint(frame, "resized to 100 x 30"));
  frame.screen.SetColors(14, 1);
  frame.screen.MoveCursor(10, 70);
  frame.screen.PrintText("", PrintEnd::Stay);
  frame.screen.PrintText(std::string(11, ' '), PrintEnd::Stay);
  frame.cursor = {true, {7, 7}};
  ASSERT_TRUE(replay.Paint(frame, "blue run to the row's end, 100 x 30"));
  replay.Resize({25, 80});
  ASSERT_TRUE(replay.Paint(frame, "back to 80 x 25"));
}

TEST_P(PainterInEmulator, AScreenOfTheWindowsSizeFillsItAndIsCutWhenTheWindowShrinks) {
  const bool bce = GetParam();
  Replay replay(bce, {50, 160});
  Frame frame;
  frame.screen.SetFreeSize(160, 50);
  frame.screen.SetColors(0, 7);
  frame.screen.ClearScreen();
  frame.screen.SetColors(15, 4);
  frame.screen.PrintText(std::string(160, ' '), PrintEnd::Stay);
  frame.screen.MoveCursor(50, 1);
  frame.screen.PrintText("unten" + std::string(150, ' ') + "rechts", PrintEnd::Stay);
  frame.screen.SetColors(0, 7);
  frame.screen.MoveCursor(20, 100);
  frame.screen.PrintText("Mitte", PrintEnd::Stay);
  ASSERT_TRUE(replay.Paint(frame, "160 x 50"));
  frame.screen.MoveCursor(48, 1);
  frame.screen.NewLine();  // rows 1 to 49 move up
  ASSERT_TRUE(replay.Paint(frame, "160 x 50 scrolled"));
  // Until the program lays itself out anew, the screen shows as far as it fits.
  replay.Resize({40, 120});
  ASSERT_TRUE(replay.Paint(frame, "160 x 50 in 120 x 40"));
  frame.screen.SetFreeSize(120, 40);
  frame.screen.SetColors(15, 2);
  frame.screen.ClearScreen();
  ASSERT_TRUE(replay.Paint(frame, "120 x 40"));
}

TEST_P(PainterInEmulator, RandomEditsShowCellForCell) {
  const bool bce = GetParam();
  std::mt19937 random(14);
  for (const TerminalSize size : {TerminalSize{25, 80}, TerminalSize{26, 90}}) {
    Replay replay(bce, size);
    Frame frame;
    const std::array<std::uint8_t, 6> glyphs = {' ', ' ', 'x', 0xC4, 0, 0xB3};
    for (int step = 0; step < 150; ++step) {
      // A few runs per frame, often blank, in a few colour pairs.
      const int runs = 1 + static_cast<int>(random() % 4);
      for (int r = 0; r < runs; ++r) {
        const int row = 1 + static_cast<int>(random() % 25);
        const int column = 1 + static_cast<int>(random() % 80);
        const int length = 1 + static_cast<int>(random() % (random() % 2 ? 4 : 81 - column));
        const std::uint8_t attr = std::array<std::uint8_t, 4>{0x70, 0x4F, 0x1E, 0x2F}[random() % 4];
        for (int c = column; c < column + length && c <= 80; ++c) {
          frame.screen.MoveCursor(row, c);
          frame.screen.SetColors(attr & 0x0F, attr >> 4);
          frame.screen.WriteChar(glyphs[random() % glyphs.size()]);
        }
      }
      frame.cursor.visible = random() % 3 == 0;
      frame.screen.MoveCursor(1 + static_cast<int>(random() % 25),
                              1 + static_cast<int>(random() % 80));
      ASSERT_TRUE(replay.Paint(frame, "step " + std::to_string(step)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bce, PainterInEmulator, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param_info) {
                           return param_info.param ? "WithBce" : "WithoutBce";
                         });

// --- Rows that move -----------------------------------------------------------

struct ScrollingTerminal {
  const char* name;
  TerminalCapabilities caps;
};

// GoogleTest and ctest show the parameter by its name, not its bytes (which
// hold a pointer and change from build to build).
void PrintTo(const ScrollingTerminal& terminal, std::ostream* out) {
  *out << terminal.name;
}

// xterm (bce, SU/SD), tmux (no bce), the Linux console (bce, index and
// reverse index only), a region without bce, and insert/delete line alone.
const ScrollingTerminal kScrollingTerminals[] = {
    {"XtermLike", {true, true, true, true}},
    {"TmuxLike", {false, true, true, true}},
    {"LinuxLike", {true, true, false, true}},
    {"RegionWithoutBce", {false, true, false, false}},
    {"InsertDeleteBce", {true, false, false, true}},
    {"InsertDelete", {false, false, false, true}},
};

// Line `i` of a long text: numbered lines in 0 on 7 with a field in 14 on 1,
// and now and then a blank line in 15 on 2 or in blinking 7 on 0.
std::vector<Cell> TextLine(int i) {
  std::vector<Cell> cells(TextScreen::kColumns, Cell{' ', 0x70});
  if (i % 7 == 3) return std::vector<Cell>(TextScreen::kColumns, Cell{' ', 0x2F});
  if (i % 11 == 5) return std::vector<Cell>(TextScreen::kColumns, Cell{' ', 0x87});
  const std::string text = " Zeile " + std::to_string(i) + " \xb3 " + std::string(i % 30, 'x');
  for (std::size_t c = 0; c < text.size() && c < cells.size(); ++c) {
    cells[c].ch = static_cast<std::uint8_t>(text[c]);
  }
  for (int c = 40; c < 50; ++c) cells[static_cast<std::size_t>(c)] = Cell{'0', 0x1E};
  return cells;
}

void WriteRow(TextScreen& screen, int row, const std::vector<Cell>& cells) {
  for (int column = 1; column <= TextScreen::kColumns; ++column) {
    const Cell& cell = cells[static_cast<std::size_t>(column - 1)];
    screen.MoveCursor(row, column);
    screen.SetColors(cell.Foreground() + (cell.Blink() ? 16 : 0), cell.Background());
    screen.WriteChar(cell.ch);
  }
}

// A header row, the text from line `first` in rows 2 to R - 1, a footer row.
void ShowText(TextScreen& screen, int first) {
  WriteRow(screen, 1, std::vector<Cell>(TextScreen::kColumns, Cell{'=', 0x4F}));
  for (int row = 2; row < screen.Rows(); ++row) WriteRow(screen, row, TextLine(first + row - 2));
  WriteRow(screen, screen.Rows(), std::vector<Cell>(TextScreen::kColumns, Cell{'-', 0x4F}));
}

// Whether a frame leaves a scroll region set: the last DECSTBM in it must be
// the one that gives the whole screen back.
bool LeavesRegionSet(const std::string& bytes) {
  const std::regex region("\x1b\\[[0-9;]*r");
  std::string last_region;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), region);
       it != std::sregex_iterator(); ++it) {
    last_region = it->str();
  }
  return !last_region.empty() && last_region != "\x1b[r";
}

class MovingRowsInEmulator : public testing::TestWithParam<ScrollingTerminal> {};

TEST_P(MovingRowsInEmulator, TextMovingBetweenHeaderAndFooterShowsCellForCell) {
  const TerminalCapabilities caps = GetParam().caps;
  Replay replay(caps, {25, 80});
  replay.tracked = true;
  Frame frame;
  const struct Step {
    int first;   // the text line in row 2
    bool small;  // a move of a few rows: far fewer bytes than a full frame
  } steps[] = {{0, false}, {1, true},   {4, true},   {3, true},  {0, true},  {23, false},
               {0, false}, {10, false}, {33, false}, {32, true}, {9, false}, {12, true}};
  for (const Step& step : steps) {
    const std::string what = "text from line " + std::to_string(step.first);
    ShowText(frame.screen, step.first);
    ASSERT_TRUE(replay.Paint(frame, what));
    EXPECT_FALSE(LeavesRegionSet(replay.last)) << what;
    if (step.small) {
      Replay fresh(caps, {25, 80});
      ASSERT_TRUE(fresh.Paint(frame, what + ", painted afresh"));
      EXPECT_LT(replay.last.size() * 3, fresh.last.size()) << what;
    }
  }

  // A larger terminal: the cells beyond the model stay in the default colours.
  replay.Resize({30, 100});
  for (const int first : {5, 6, 9, 8, 7, 30}) {
    const std::string what = "100 x 30, text from line " + std::to_string(first);
    ShowText(frame.screen, first);
    ASSERT_TRUE(replay.Paint(frame, what));
    EXPECT_FALSE(LeavesRegionSet(replay.last)) << what;
  }
  replay.Resize({25, 80});
  for (const int first : {30, 29, 31}) {
    ShowText(frame.screen, first);
    ASSERT_TRUE(replay.Paint(frame, "back to 80 x 25, line " + std::to_string(first)));
  }
}

TEST_P(MovingRowsInEmulator, TheTableOfPrimesPannedRowByRow) {
  const TerminalCapabilities caps = GetParam().caps;
  const std::vector<Frame> primes = MenuFrames([](HeadlessPlatform& p) { p.Type("4"); });
  const auto table = std::find_if(primes.rbegin(), primes.rend(),
                                  [](const Frame& f) { return f.screen.Rows() == 50; });
  ASSERT_NE(table, primes.rend());
  Replay replay(caps, {25, 80});
  replay.tracked = true;
  ASSERT_TRUE(replay.PaintIn(*table, {1, 25}, "top"));
  Replay fresh(caps, {25, 80});
  ASSERT_TRUE(fresh.PaintIn(*table, {1, 25}, "top, afresh"));

  std::size_t down_bytes = 0;
  for (int top = 2; top <= 26; ++top) {
    ASSERT_TRUE(replay.PaintIn(*table, {top, 25}, "Down to " + std::to_string(top)));
    EXPECT_FALSE(LeavesRegionSet(replay.last));
    down_bytes += replay.last.size();
  }
  EXPECT_LT(down_bytes * 10, 25 * fresh.last.size() * 3);
  // Up in steps of one and three, a jump of a page, and back to the top.
  for (const int top : {25, 24, 21, 18, 19, 1, 26, 1}) {
    ASSERT_TRUE(replay.PaintIn(*table, {top, 25}, "to " + std::to_string(top)));
    EXPECT_FALSE(LeavesRegionSet(replay.last));
  }
}

TEST_P(MovingRowsInEmulator, RandomMovesAndEditsShowCellForCell) {
  const TerminalCapabilities caps = GetParam().caps;
  std::mt19937 random(20);
  for (const TerminalSize size : {TerminalSize{25, 80}, TerminalSize{27, 84}}) {
    Replay replay(caps, size);
    replay.tracked = true;
    Frame frame;
    int first = 0;
    for (int step = 0; step < 80; ++step) {
      const int what = static_cast<int>(random() % 4);
      if (what == 0) {
        // The model's own scroll: a new line on row 24 moves rows 1 to 24 up.
        frame.screen.SetColors(static_cast<int>(random() % 16), static_cast<int>(random() % 8));
        frame.screen.MoveCursor(24, 1);
        frame.screen.PrintText("neu " + std::to_string(step), PrintEnd::NewLine);
      } else if (what == 1) {
        const int shifts[] = {1, -1, 2, -2, 5, -5, 23, -23};
        first = std::max(0, first + shifts[random() % 8]);
        ShowText(frame.screen, first);
      } else {
        // A few cells in another colour.
        const int row = 1 + static_cast<int>(random() % 25);
        const int column = 1 + static_cast<int>(random() % 78);
        frame.screen.MoveCursor(row, column);
        frame.screen.SetColors(static_cast<int>(random() % 32), static_cast<int>(random() % 8));
        frame.screen.PrintText(random() % 2 ? "ab" : "  ", PrintEnd::Stay);
      }
      frame.cursor.visible = random() % 3 == 0;
      ASSERT_TRUE(replay.Paint(frame, "step " + std::to_string(step)));
      EXPECT_FALSE(LeavesRegionSet(replay.last));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, MovingRowsInEmulator, testing::ValuesIn(kScrollingTerminals),
                         [](const testing::TestParamInfo<ScrollingTerminal>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
