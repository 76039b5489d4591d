// What the painter sends: the first frame of a menu-like screen and the
// frames of the idle clock (spinner alone; spinner and one clock digit; a
// realistic run of ticks); a window on 24 rows panned by a page. The byte counts are the figures
// that matter; the times show that building a frame costs next to nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "app/zahlwerk_terminal_texts.h"
#include "console/terminal/painter.h"
#include "console/terminal/viewport.h"
#include "frame/footer_texts.h"
#include "frame/palette.h"

namespace {

constexpr TerminalSize kTerminal{25, 80};
constexpr std::array<const char*, 4> kSpinner = {"─", "\\", "│", "/"};

void Print(TextScreen& screen, int row, int column, const std::string& text) {
  screen.MoveCursor(row, column);
  screen.PrintText(text, PrintEnd::Stay);
}

// Laid out like the main menu: header bar, menu lines, prompt, status bar.
TextScreen MenuLikeScreen() {
  TextScreen screen;
  screen.SetColors(kBodyColors);
  screen.ClearScreen();
  screen.SetColors(kHeaderColors);
  Print(screen, 1, 1, std::string(80, ' '));
  Print(screen, 1, 10, "Zahlwerk   V1.0");
  Print(screen, 1, 70, "03.02.2024");
  screen.SetColors(kBodyColors);
  const char* items[] = {"Taschenrechner",
                         "Beschreibung zum Taschenrechner",
                         "Teilbarkeitsregeln",
                         "Primzahlen 1 bis 4000",
                         "Primfaktorzerlegung",
                         "ggT und kgV",
                         "Geradengleichung aus 2 Punkten",
                         "Schnittpunkt zweier Geraden",
                         "Lineare Gleichungen mit 2 Unbekannten"};
  for (int i = 0; i < 9; ++i) {
    Print(screen, 3 + i, 3, "(" + std::to_string(i + 1) + ")  " + items[i]);
  }
  Print(screen, 13, 3, "(e)  English-Language Menue");
  screen.SetColors(kPromptColors);
  Print(screen, 21, 3, " Wähle gewünschte Funktion (1) bis (8)");
  screen.SetColors(kBarColors);
  screen.MoveCursor(25, 1);
  screen.PrintItem(FooterBar({{17, {kQuitHint}}}), PrintEnd::Stay);
  Print(screen, 25, 72, "12:00:00");
  return screen;
}

std::string Clock(int tenths) {
  const int seconds = tenths / 10;
  char text[16];
  std::snprintf(text, sizeof text, "12:%02d:%02d", seconds / 60 % 60, seconds % 60);
  return text;
}

void BM_FirstFrame(benchmark::State& state) {
  const TextScreen screen = MenuLikeScreen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    Painter painter(CursorDialect::Decscusr, {}, ZahlwerkTerminalTexts());
    bytes += painter.Frame(screen, {}, kTerminal).size();
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstFrame);

// Idle ticks: the clock, then the spinner, then one frame. With
// `digit_every_tick` the seconds advance by one on every tick.
void RunTicks(benchmark::State& state, bool digit_every_tick) {
  TextScreen screen = MenuLikeScreen();
  Painter painter(CursorDialect::Decscusr, {}, ZahlwerkTerminalTexts());
  painter.Frame(screen, {}, kTerminal);
  screen.SetColors(kBarColors);
  std::size_t bytes = 0;
  int tick = 0;
  for (auto _ : state) {
    ++tick;
    // A tick lasts a little more than 0.15 s: 0.16 s, so the seconds digit
    // changes on about every sixth tick.
    const int tenths = digit_every_tick ? tick * 10 : tick * 16 / 10;
    Print(screen, 25, 72, Clock(tenths));
    Print(screen, 25, 2, kSpinner[static_cast<std::size_t>(tick % 4)]);
    bytes += painter.Frame(screen, {}, kTerminal).size();
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_SpinnerOnly(benchmark::State& state) {
  TextScreen screen = MenuLikeScreen();
  Painter painter(CursorDialect::Decscusr, {}, ZahlwerkTerminalTexts());
  painter.Frame(screen, {}, kTerminal);
  screen.SetColors(kBarColors);
  std::size_t bytes = 0;
  int tick = 0;
  for (auto _ : state) {
    Print(screen, 25, 2, kSpinner[static_cast<std::size_t>(++tick % 4)]);
    bytes += painter.Frame(screen, {}, kTerminal).size();
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpinnerOnly);

void BM_SpinnerAndOneClockDigit(benchmark::State& state) {
  RunTicks(state, true);
}
BENCHMARK(BM_SpinnerAndOneClockDigit);

void BM_IdleTicks(benchmark::State& state) {
  RunTicks(state, false);
}
BENCHMARK(BM_IdleTicks);

// The table of primes (50 rows of numbers) on an 80 x 24 terminal: Page Down
// and Home in turn, each a frame that moves every row of the window.
void BM_PanOnTwentyFourRows(benchmark::State& state) {
  TextScreen screen;
  screen.SetScreenSize(80, 50);
  screen.SetColors(kBodyColors);
  screen.ClearScreen();
  for (int row = 3; row <= 48; ++row) {
    for (int column = 1; column <= 73; column += 6) {
      Print(screen, row, column, " " + std::to_string(1000 + row * 71 + column * 3));
    }
  }
  constexpr TerminalSize kShort{24, 80};
  Painter painter(CursorDialect::Decscusr, {}, ZahlwerkTerminalTexts());
  Viewport viewport;
  painter.Frame(screen, {}, kShort, viewport.Place(screen, {}, kShort));
  std::size_t bytes = 0;
  bool down = true;
  for (auto _ : state) {
    bool moved = false;
    viewport.Sort({Key(down ? KeyName::PageDown : KeyName::Home)}, moved);
    down = !down;
    bytes += painter.Frame(screen, {}, kShort, viewport.Place(screen, {}, kShort)).size();
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PanOnTwentyFourRows);

}  // namespace
