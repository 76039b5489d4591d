// The painter's frames replayed into a terminal emulator: after every frame
// each cell the emulator shows must equal the model's, with and without
// erasing in the background colour, across real screens of the program, a
// row changing colour, a resize and random edits.
#include <gtest/gtest.h>

#include <array>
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
  return RecordFrames(script, [](Console& console) { MainMenu(console); }, 0.5);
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
  bool bce;
  TerminalSize size;
  Painter painter{CursorDialect::Decscusr, TerminalCapabilities{bce}, ZahlwerkTerminalTexts()};
  VTermView view{size.rows, size.columns, [](std::string_view) {}};
  std::string sent;

  Replay(bool erases, TerminalSize terminal) : bce(erases), size(terminal) {}

  void Resize(TerminalSize terminal) {
    size = terminal;
    view.Resize(size.rows, size.columns);
    painter.Invalidate();  // as the platform does on a size report
  }

  // Paints one frame and checks every cell of the terminal; false at the
  // first difference, which is reported.
  bool Paint(const Frame& frame, const std::string& what) {
    const std::string bytes = painter.Frame(frame.screen, frame.cursor, size);
    sent += bytes;
    view.Feed(bytes);
    // A terminal with fewer rows shows the window at rest, its marker over
    // the right end of the last row in view.
    const Window window =
        RestingWindow(frame.screen.Rows(), size.rows, WaitingRow(frame.screen, frame.cursor, size.rows));
    const std::vector<Cell> marker =
        WindowMarker(window, frame.screen.Rows(), ZahlwerkTerminalTexts().marker_attr);
    const int marker_from = TextScreen::kColumns - static_cast<int>(marker.size()) + 1;
    const int cursor_row = frame.screen.RawRow() - window.top + 1;
    const int cursor_column = std::min(frame.screen.RawColumn(), TextScreen::kColumns);
    const bool cursor_shown = frame.cursor.visible && cursor_row >= 1 && cursor_row <= window.rows;
    for (int row = 1; row <= size.rows; ++row) {
      for (int column = 1; column <= size.columns; ++column) {
        const TerminalCell shown = view.Cell(row, column);
        const std::string got = Describe(shown);
        std::string want = "' ' -1/-1";
        if (row <= window.rows && column <= TextScreen::kColumns) {
          const bool marked = row == window.rows && column >= marker_from &&
                              !(cursor_shown && cursor_row == row && cursor_column == column);
          want = Expected(marked ? marker[static_cast<std::size_t>(column - marker_from)]
                                 : frame.screen.At(window.top + row - 1, column));
        }
        if (got != want) {
          ADD_FAILURE() << what << (bce ? " (bce)" : " (no bce)") << ": cell " << row << ","
                        << column << " shows " << got << ", the model has " << want << "\n"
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
    p.Type("6").Type("1").Type("2").Press(KeyName::Backspace).Type("8\r").Type("12\r").Press(KeyName::Esc).Type("e");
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

}  // namespace
