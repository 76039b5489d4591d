// Presenting a model that has not changed since the last frame: the waiting
// loops present before every poll and pause, so this must cost next to
// nothing. The painter then produces no bytes, and the terminal platform
// makes no system call for an empty frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/zahlwerk_terminal_texts.h"
#include "console/terminal/painter.h"

namespace {

constexpr TerminalSize kTerminal{25, 80};

// Every row written in its own colours, the cursor shown.
TextScreen BusyScreen() {
  TextScreen screen;
  for (int row = 1; row <= 25; ++row) {
    screen.SetColors(row % 16, row % 8);
    screen.MoveCursor(row, 1);
    screen.PrintText(std::string(row == 25 ? 79 : 80, static_cast<char>('A' + row)),
                     PrintEnd::Stay);
  }
  screen.ShowCursor(6, 7);
  return screen;
}

void BM_PresentUnchangedFrame(benchmark::State& state) {
  const TextScreen screen = BusyScreen();
  const CursorView cursor{true, screen.Shape()};
  Painter painter(CursorDialect::Decscusr, {}, ZahlwerkTerminalTexts());
  painter.Frame(screen, cursor, kTerminal);
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes += painter.Frame(screen, cursor, kTerminal).size();
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PresentUnchangedFrame);

}  // namespace
