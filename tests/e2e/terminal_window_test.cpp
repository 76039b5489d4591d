// Headless screens painted into libvterm as the terminal platform paints
// them: on 80 x 24, 80 x 20, 80 x 25 and 80 x 50 terminals, with the window
// at rest, panned, and after a resize.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/zahlwerk_terminal_texts.h"
#include "calc/gcd_lcm.h"
#include "calc/prime_table.h"
#include "console/terminal/painter.h"
#include "console/terminal/viewport.h"
#include "frame/number_field.h"
#include "harness/vterm_view.h"
#include "menu/main_menu.h"
#include "support/screen_dump.h"

namespace {

const Key kUp = KeyName::Up, kDown = KeyName::Down, kPageUp = KeyName::PageUp,
          kPageDown = KeyName::PageDown, kHome = KeyName::Home, kEnd = KeyName::End,
          kLeft = KeyName::Left;

// A terminal of `rows` x 80 showing a headless model: the viewport places
// the window, the painter paints it, keys typed at the terminal are sorted.
class WindowedTerminal {
 public:
  WindowedTerminal(int rows, const HeadlessConsole& h)
      : view_(rows, 80, [](std::string_view) {}),
        size_{rows, 80},
        screen_(h.console.Screen()),
        cursor_(h.platform.LastCursor()) {
    Paint();
  }

  // Keys typed at the terminal; returns those that go on to the program.
  std::vector<Key> Type(std::initializer_list<Key> keys) {
    bool moved = false;
    std::vector<Key> passed = viewport_.Sort(keys, moved);
    Paint();
    return passed;
  }
  // A resize: the platform forgets what the terminal shows and repaints.
  void Resize(int rows) {
    view_.Resize(rows, 80);
    size_.rows = rows;
    painter_.Invalidate();
    Paint();
  }
  int Top() const { return viewport_.Last().top; }
  const VTermView& View() const { return view_; }

  // Every terminal row shows model row top + row - 1; the last one the
  // marker (nothing, ▼, ▲ or ↕) in column 80 in bright white on red.
  void ExpectWindow(int top, const std::string& marker) const {
    const int rows = std::min(size_.rows, screen_.Rows());
    for (int row = 1; row <= rows; ++row) {
      const int model_row = top + row - 1;
      const int width = row == rows && !marker.empty() ? 79 : 80;
      EXPECT_EQ(view_.Text(row, 1, width), Cells(screen_, model_row, 1, width))
          << "terminal row " << row << ", model row " << model_row << "\n"
          << view_.Dump();
    }
    if (!marker.empty()) {
      const TerminalCell cell = view_.Cell(rows, 80);
      EXPECT_EQ(cell.text, marker);
      EXPECT_EQ(cell.foreground.index, 15);
      EXPECT_EQ(cell.background.index, 1);
    }
    for (int row = rows + 1; row <= size_.rows; ++row) {
      EXPECT_EQ(view_.ColourRuns(row), "d/d x80") << "row " << row;
    }
  }

 private:
  void Paint() {
    view_.Feed(painter_.Frame(screen_, cursor_, size_, viewport_.Place(screen_, cursor_, size_)));
  }

  VTermView view_;
  TerminalSize size_;
  Painter painter_{CursorDialect::Decscusr, {}, ZahlwerkTerminalTexts()};
  Viewport viewport_;
  const TextScreen& screen_;
  const CursorView& cursor_;
};

TEST(TerminalWindow, MenuKeepsItsFooterOneRowShortAndShowsItsTopRowsBelowThat) {
  HeadlessConsole h;
  h.Run([](Console& c) { MainMenu(c); });
  const struct {
    int rows;
    int top;
    const char* marker;
  } terminals[] = {{24, 2, "▲"}, {23, 1, "▼"}, {20, 1, "▼"}, {25, 1, ""}, {50, 1, ""}};
  for (const auto& t : terminals) {
    SCOPED_TRACE(t.rows);
    WindowedTerminal terminal(t.rows, h);
    terminal.ExpectWindow(t.top, t.marker);
  }
  // On 24 rows the last row is the footer with the way out and the clock.
  WindowedTerminal short_one(24, h);
  EXPECT_NE(short_one.View().Text(24, 1, 80).find("│ Beenden: Esc  │"), std::string::npos);
  EXPECT_EQ(short_one.View().Text(24, 72, 6), "12:00:");  // the clock

  // Grown from 24 to 25 rows: the whole screen, without the marker.
  WindowedTerminal terminal(24, h);
  terminal.Resize(25);
  terminal.ExpectWindow(1, "");
  EXPECT_EQ(terminal.View().ColourRuns(24), "0/7 x80");
  EXPECT_EQ(terminal.View().ColourRuns(25), "15/1 x80");
}

TEST(TerminalWindow, AnEntryNearTheBottomBringsTheWindowDownToTheCursor) {
  const struct {
    int entry_row, terminal_rows, top;
    const char* marker;
  } cases[] = {
      {24, 24, 1, "▼"}, {25, 24, 2, "▲"}, {24, 20, 5, "↕"}, {25, 20, 6, "▲"}, {25, 25, 1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "entry in row " << c.entry_row << " on " << c.terminal_rows << " rows");
    HeadlessConsole h;
    h.platform.Type("12");
    h.Run([&](Console& console) {
      console.Screen().MoveCursor(c.entry_row, 1);
      NumberField(console, 2, "z =");
    });
    WindowedTerminal terminal(c.terminal_rows, h);
    terminal.ExpectWindow(c.top, c.marker);
    const TerminalCursor cursor = terminal.View().Cursor();
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, c.entry_row - c.top + 1);
    EXPECT_EQ(cursor.column, 9);  // behind "z =? 12"
  }
}

TEST(TerminalWindow, KeySixFieldsThenResultAndClosingDialogInView) {
  HeadlessConsole h;
  h.platform.Press(Key::Character('6'));
  h.Run([](Console& c) { MainMenu(c); });
  WindowedTerminal first_field(24, h);
  first_field.ExpectWindow(1, "▼");
  EXPECT_EQ(first_field.View().Cursor().row, 3);
  // With the line input's cursor shown, arrows, Home and End are its keys.
  EXPECT_EQ(first_field.Type({kHome, kEnd, kLeft, kUp, kPageDown}),
            (std::vector<Key>{kHome, kEnd, kLeft, kUp, kPageDown}));
  first_field.ExpectWindow(1, "▼");

  HeadlessConsole done;
  done.platform.Press(Key::Character('6')).Type("12\r18\r");
  done.Run([](Console& c) { MainMenu(c); });
  for (int rows : {24, 20}) {
    SCOPED_TRACE(rows);
    WindowedTerminal terminal(rows, done);
    terminal.ExpectWindow(26 - rows, "▲");
    EXPECT_NE(terminal.View().RowText(rows).find("Neue Berechnung: beliebige Taste"),
              std::string::npos);
    EXPECT_NE(terminal.View().RowText(15 - (25 - rows)).find("kgV =  36"), std::string::npos);
  }
}

TEST(TerminalWindow, PrimeTablePansWithPageDownToItsLastRowAndBackWithHome) {
  HeadlessConsole h;
  h.platform.Press(Key::Character('4'));
  h.Run([](Console& c) { MainMenu(c); });
  ASSERT_EQ(h.Screen().Rows(), 50);
  for (int rows : {25, 24}) {
    SCOPED_TRACE(rows);
    WindowedTerminal terminal(rows, h);
    terminal.ExpectWindow(1, "▼");
    EXPECT_EQ(terminal.Type({kPageDown}), std::vector<Key>{});
    terminal.ExpectWindow(rows + 1, rows == 25 ? "▲" : "↕");
    EXPECT_EQ(terminal.Type({kPageDown}), std::vector<Key>{});
    terminal.ExpectWindow(51 - rows, "▲");
    EXPECT_EQ(terminal.View().Text(rows, 16, 17), "│ Beenden: Esc  │");

    terminal.Type({kHome});
    terminal.ExpectWindow(1, "▼");
    terminal.Type({kEnd, kUp, kUp});
    terminal.ExpectWindow(49 - rows, "↕");
    terminal.Type({kPageUp, kDown});
    EXPECT_EQ(terminal.Top(), std::max(1, 49 - 2 * rows) + 1);

    // The next other key goes on and brings the window back to the top.
    EXPECT_EQ(terminal.Type({Key::Character('x')}), std::vector<Key>{Key::Character('x')});
    terminal.ExpectWindow(1, "▼");
  }

  // Grown to 50 rows while panned: the whole table, no marker.
  WindowedTerminal terminal(24, h);
  terminal.Type({kEnd});
  terminal.Resize(50);
  terminal.ExpectWindow(1, "");
}

}  // namespace
