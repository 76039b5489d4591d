// Timings inside the program for scripts/measure/measure_frames.py, built against
// a source tree and its release build (so the same probe measures an older
// tree too) and run in a pseudo-terminal:
//   headless_ms         the factorisation of 1 999 999 973 on the headless
//                       platform: entry, 1 250 bar updates and polls, result
//   unchanged_present_us  Console::Present of an unchanged 80 x 25 model on
//                       the real terminal platform
//   bar_present_us      one progress bar update and the present after it
// Writes "name value" lines to the file named by its argument.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/prime_factors.h"
#include "calc/progress_bar.h"
#include "console/console.h"
#include "console/headless/headless_platform.h"
#include "console/terminal/terminal_platform.h"

// Trees from before keys became values, and before the terminal took the
// program's texts, build the probe too.
#if __has_include("console/key.h")
#define PROBE_KEY_ESC KeyName::Esc
#define PROBE_OPEN(error) TerminalPlatform::Open(error, TerminalTexts{})
#else
#define PROBE_KEY_ESC "\x1b"
#define PROBE_OPEN(error) TerminalPlatform::Open(error)
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double HeadlessFactorisationMs() {
  std::vector<double> runs;
  for (int run = 0; run < 15; ++run) {
    HeadlessPlatform platform;
    // The closing dialog's first poll gets Esc; every earlier poll is the bar's.
    platform.Type("1999999973\r").KeyAtPoll(1251, PROBE_KEY_ESC);
    Console console(platform);
    const Clock::time_point start = Clock::now();
    PrimeFactors(console);
    runs.push_back(SecondsSince(start) * 1000);
    if (platform.Beeps() != 1) throw std::logic_error("the calculation did not finish");
  }
  return Median(runs);
}

// Every row written in its own colours, as busy as a screen gets.
void DrawBusyScreen(TextScreen& screen) {
  for (int row = 1; row <= 25; ++row) {
    screen.SetColors(row % 16, row % 8);
    screen.MoveCursor(row, 1);
    screen.PrintText(std::string(row == 25 ? 79 : 80, static_cast<char>('A' + row)),
                     PrintEnd::Stay);
  }
  screen.MoveCursor(7, 10);
}

template <typename Step>
double MicrosecondsPer(int count, Step step) {
  std::vector<double> rounds;
  for (int round = 0; round < 7; ++round) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) step(i);
    rounds.push_back(SecondsSince(start) * 1e6 / count);
  }
  return Median(rounds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: frame_probe RESULT_FILE\n");
    return 2;
  }
  const double headless_ms = HeadlessFactorisationMs();

  std::string error;
  std::unique_ptr<TerminalPlatform> terminal = PROBE_OPEN(&error);
  if (!terminal) {
    std::fprintf(stderr, "frame_probe: %s\n", error.c_str());
    return 1;
  }
  double unchanged_us = 0;
  double bar_us = 0;
  {
    Console console(*terminal);
    DrawBusyScreen(console.Screen());
    console.Present();
    unchanged_us = MicrosecondsPer(200000, [&](int) { console.Present(); });
    ProgressBar(console, 0);
    console.Present();
    // The bar's updates as the factorisation makes them: mostly the same share.
    bar_us = MicrosecondsPer(2000, [&](int i) {
      ProgressBar(console, static_cast<std::int16_t>(i / 40 % 100 + 1));
      console.Present();
    });
  }
  terminal.reset();

  FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) return 1;
  std::fprintf(out, "headless_ms %.4f\nunchanged_present_us %.5f\nbar_present_us %.5f\n",
               headless_ms, unchanged_us, bar_us);
  std::fclose(out);
  return 0;
}
