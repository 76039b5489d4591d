#include "console/terminal/viewport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const CursorView kHidden{};
const CursorView kShown{true, {7, 7}};
const Key kUp = KeyName::Up, kDown = KeyName::Down, kPageUp = KeyName::PageUp,
          kPageDown = KeyName::PageDown, kHome = KeyName::Home, kEnd = KeyName::End;
const Key kX = Key::Character('x');

std::vector<Key> Keys(std::initializer_list<Key> keys) {
  return keys;
}

TEST(RestingWindow, KeepsTheWaitingRowInViewWithTheTopRowsFirst) {
  const struct {
    int model_rows, terminal_rows;
    std::optional<int> waiting_row;
    Window window;
  } cases[] = {
      {25, 25, 25, {1, 25}},            // it fits
      {25, 50, std::nullopt, {1, 25}},  // room to spare
      {25, 24, std::nullopt, {1, 24}},  // the menu: the footer gives way
      {25, 24, 3, {1, 24}},
      {25, 24, 24, {1, 24}},
      {25, 24, 25, {2, 24}},  // a closing dialog or an entry in the last row
      {25, 20, 25, {6, 20}},
      {25, 20, 21, {2, 20}},
      {50, 24, std::nullopt, {1, 24}},  // the table of primes starts at its top
      {50, 24, 40, {17, 24}},
      {50, 24, 50, {27, 24}},
      {25, 1, 7, {7, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RestingWindow(c.model_rows, c.terminal_rows, c.waiting_row), c.window)
        << c.model_rows << " rows on " << c.terminal_rows << ", waiting at "
        << c.waiting_row.value_or(0);
  }
}

TEST(WaitingRow, IsTheShownCursorsRowElseTheRowKeptInView) {
  TextScreen screen;
  screen.MoveCursor(25, 3);
  EXPECT_EQ(WaitingRow(screen, kHidden, 24), std::nullopt);  // the menu's clock row does not count
  EXPECT_EQ(WaitingRow(screen, kShown, 24), 25);
  screen.KeepRowInView(25);
  screen.MoveCursor(12, 1);
  EXPECT_EQ(WaitingRow(screen, kHidden, 24), 25);
  EXPECT_EQ(WaitingRow(screen, kShown, 24), 12);
  screen.ClearScreen();  // a new screen forgets the dialog
  EXPECT_EQ(WaitingRow(screen, kHidden, 24), std::nullopt);
  // A row kept in view from 24 terminal rows on (the menu's footer).
  screen.KeepRowInView(25, 24);
  screen.MoveCursor(12, 1);
  EXPECT_EQ(WaitingRow(screen, kHidden, 24), 25);
  EXPECT_EQ(WaitingRow(screen, kHidden, 23), std::nullopt);
  EXPECT_EQ(WaitingRow(screen, kShown, 23), 12);
}

TEST(WindowMarker, OneArrowInTheFootersColoursWhileRowsAreOutOfView) {
  const struct {
    Window window;
    int model_rows;
    std::vector<Cell> marker;
  } cases[] = {
      {{1, 25}, 25, {}},
      {{1, 24}, 25, {{0x1F, 0x4F}}},   // ▼
      {{2, 24}, 25, {{0x1E, 0x4F}}},   // ▲
      {{10, 24}, 50, {{0x12, 0x4F}}},  // ↕
      {{27, 24}, 50, {{0x1E, 0x4F}}},
      {{1, 24, false}, 25, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowMarker(c.window, c.model_rows, 0x4F), c.marker) << c.window.top;
  }
}

struct PrimeTableOn24Rows : testing::Test {
  TextScreen screen;
  Viewport viewport;
  PrimeTableOn24Rows() {
    screen.SetScreenSize(80, 50);
    screen.MoveCursor(50, 3);
    viewport.Place(screen, kHidden, {24, 80});
  }
  // Sorts the keys and places the window again, as the platform does.
  int TopAfter(std::initializer_list<Key> texts, std::vector<Key>* passed = nullptr) {
    bool moved = false;
    std::vector<Key> on = viewport.Sort(Keys(texts), moved);
    if (passed) *passed = on;
    return viewport.Place(screen, kHidden, {24, 80}).top;
  }
};

TEST_F(PrimeTableOn24Rows, PanningKeysMoveTheWindowWithinTheScreenAndAreTaken) {
  const struct {
    std::initializer_list<Key> keys;
    int top;
  } steps[] = {
      {{kDown}, 2},  {{kDown, kDown}, 4}, {{kUp}, 3},        {{kPageDown}, 27},
      {{kDown}, 27}, {{kPageUp}, 3},      {{kPageUp}, 1},    {{kUp}, 1},
      {{kEnd}, 27},  {{kHome}, 1},        {{kPageDown}, 25}, {{kPageDown}, 27},
  };
  for (const auto& step : steps) {
    std::vector<Key> passed;
    EXPECT_EQ(TopAfter(step.keys, &passed), step.top) << "step " << (&step - steps);
    EXPECT_TRUE(passed.empty());
  }
  EXPECT_EQ(viewport.Last(), (Window{27, 24}));
}

TEST_F(PrimeTableOn24Rows, TheNextOtherKeyGoesOnAndBringsTheWindowBack) {
  std::vector<Key> passed;
  EXPECT_EQ(TopAfter({kPageDown, kX, kDown}, &passed), 2);  // back to rest, then one down
  EXPECT_EQ(passed, Keys({kX}));
  // Modified keys are not panning keys.
  EXPECT_EQ(TopAfter({Key(KeyName::Home, Key::kCtrl), KeyName::Esc}, &passed), 1);
  EXPECT_EQ(passed, Keys({Key(KeyName::Home, Key::kCtrl), KeyName::Esc}));
}

TEST(Viewport, PansOnlyWhileTheWindowIsSmallerThanTheScreenAndTheCursorHidden) {
  TextScreen screen;
  screen.MoveCursor(25, 1);
  const struct {
    CursorView cursor;
    TerminalSize size;
    bool pans;
  } cases[] = {
      {kHidden, {24, 80}, true},
      {kHidden, {25, 80}, false},  // it fits
      {kHidden, {24, 79}, false},  // too narrow: the notice shows instead
      {kShown, {24, 80}, false},   // a line input's keys
  };
  for (const auto& c : cases) {
    Viewport viewport;
    const Window rest = viewport.Place(screen, c.cursor, c.size);
    bool moved = true;
    const std::vector<Key> passed = viewport.Sort(Keys({kDown, kHome, kEnd}), moved);
    EXPECT_EQ(moved, c.pans) << c.size.rows << "x" << c.size.columns << " " << c.cursor.visible;
    EXPECT_EQ(passed.size(), c.pans ? 0U : 3U);
    EXPECT_EQ(viewport.Place(screen, c.cursor, c.size).top, c.pans ? 2 : rest.top);
  }

  // A dialog coming up without a key brings the window back to rest as well.
  Viewport progress;
  TextScreen result;
  progress.Place(result, kHidden, {20, 80});
  bool moved_once = false;
  progress.Sort(Keys({kDown}), moved_once);
  EXPECT_EQ(progress.Place(result, kHidden, {20, 80}).top, 2);
  result.KeepRowInView(25);
  EXPECT_EQ(progress.Place(result, kHidden, {20, 80}).top, 6);
  // A screen of fewer rows than where the window was panned to: it stays inside.
  TextScreen table;
  table.SetScreenSize(80, 50);
  progress.Place(table, kHidden, {20, 80});
  progress.Sort(Keys({kEnd}), moved_once);
  table.SetScreenSize(80, 25);
  EXPECT_EQ(progress.Place(table, kHidden, {20, 80}).top, 6);

  // Once the screen fits (a resize), the window rests again.
  Viewport viewport;
  viewport.Place(screen, kHidden, {24, 80});
  bool moved = false;
  viewport.Sort(Keys({kEnd}), moved);
  EXPECT_EQ(viewport.Place(screen, kHidden, {25, 80}), (Window{1, 25}));
  EXPECT_EQ(viewport.Place(screen, kHidden, {24, 80}), (Window{1, 24}));
}

}  // namespace
