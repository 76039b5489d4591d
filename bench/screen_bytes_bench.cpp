// Bytes sent to the terminal for the same screens, by Zahlwerk's painter and
// by ncurses drawing exactly the same cells and colours, for xterm-256color
// (which erases in the background colour) and tmux-256color (which does not),
// where Zahlwerk sends the 256-colour palette's entries; for xterm-256color
// with COLORTERM=truecolor, where it sends the VGA's RGB values; and for
// xterm, where it sends the 16 ANSI colours. ncurses, given 16 colours,
// sends the ANSI colours everywhere.
// The screens are the program's own: the main menu and its calculators run
// on the headless platform, and every frame they present is kept.
//
// Each figure is a benchmark counter "bytes" (per frame, or per tick for the
// idle ticks); a table with the ratios follows the benchmark output.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/zahlwerk_terminal_texts.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/headless/headless_platform.h"
#include "console/terminal/painter.h"
#include "console/terminal/terminal_caps.h"
#include "console/terminal/viewport.h"
#include "menu/main_menu.h"
#include "support/frame_recorder.h"

// ncurses, for comparison only. Its header defines many macros, so it comes last.
#include <curses.h>

namespace {

using Frame = PresentedFrame;

std::vector<Frame> RunMenu(const std::function<void(HeadlessPlatform&)>& script, double dry) {
  return RecordFrames(
      script, [](Console& console) { MainMenu(console); }, dry, RepeatedFrames::Drop);
}

// Something that turns frames into bytes for a terminal.
class Drawer {
 public:
  virtual ~Drawer() = default;
  virtual std::size_t Draw(const Frame& frame) = 0;
  // The window of `rows` model rows from `top` on, with its marker.
  virtual std::size_t DrawWindow(const Frame& frame, int top, int rows) = 0;
};

// The cell a window shows at (row, column): its model row's, or the marker
// over the last cell.
Cell WindowCell(const TextScreen& screen, int top, int rows, int row, int column) {
  const std::vector<Cell> marker =
      WindowMarker(Window{top, rows}, screen.Rows(), ZahlwerkTerminalTexts().marker_attr);
  const int marker_from = TextScreen::kColumns - static_cast<int>(marker.size()) + 1;
  if (row == rows && column >= marker_from) {
    return marker[static_cast<std::size_t>(column - marker_from)];
  }
  return screen.At(top + row - 1, column);
}

// A terminal type and what its environment says of its colours.
struct Terminal {
  const char* term;
  const char* colorterm;
  const char* label;
};

class ZahlwerkDrawer : public Drawer {
 public:
  ZahlwerkDrawer(const Terminal& terminal, int rows)
      : painter_(CursorDialect::Decscusr, CapabilitiesFor(terminal.term, {terminal.colorterm}),
                 ZahlwerkTerminalTexts()),
        size_{rows, 80} {}
  std::size_t Draw(const Frame& frame) override {
    return painter_.Frame(frame.screen, frame.cursor, size_).size();
  }
  std::size_t DrawWindow(const Frame& frame, int top, int rows) override {
    return painter_.Frame(frame.screen, frame.cursor, size_, Window{top, rows}).size();
  }

 private:
  Painter painter_;
  TerminalSize size_;
};

constexpr std::array<short, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// ncurses on a temporary file as its terminal; the bytes of a frame are what
// the file grew by in one refresh.
class CursesDrawer : public Drawer {
 public:
  CursesDrawer(const char* term, int rows) {
    setenv("LINES", std::to_string(rows).c_str(), 1);
    setenv("COLUMNS", "80", 1);
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    screen_ = newterm(term, out_, in_);
    if (screen_ == nullptr) throw std::runtime_error("newterm failed");
    set_term(screen_);
    start_color();
    nonl();
    std::fflush(out_);
    written_ = std::ftell(out_);  // what newterm itself sent is not a frame
  }
  ~CursesDrawer() override {
    endwin();
    delscreen(screen_);
    std::fclose(out_);
    std::fclose(in_);
  }
  CursesDrawer(const CursesDrawer&) = delete;
  CursesDrawer& operator=(const CursesDrawer&) = delete;

  std::size_t Draw(const Frame& frame) override {
    return DrawCells(frame, frame.screen.Rows(),
                     [&](int row, int column) { return frame.screen.At(row, column); });
  }
  std::size_t DrawWindow(const Frame& frame, int top, int rows) override {
    return DrawCells(frame, rows, [&](int row, int column) {
      return WindowCell(frame.screen, top, rows, row, column);
    });
  }

 private:
  std::size_t DrawCells(const Frame& frame, int rows,
                        const std::function<Cell(int row, int column)>& at) {
    set_term(screen_);
    const TextScreen& s = frame.screen;
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= TextScreen::kColumns; ++column) {
        const Cell cell = at(row, column);
        wchar_t glyph[2] = {static_cast<wchar_t>(cell.ch == 0 ? U' ' : Cp437ToUnicode(cell.ch)), 0};
        cchar_t c;
        setcchar(&c, glyph, cell.Blink() ? A_BLINK : A_NORMAL, Pair(cell.attr), nullptr);
        mvwadd_wch(stdscr, row - 1, column - 1, &c);
      }
    }
    if (frame.cursor.visible) {
      leaveok(stdscr, FALSE);
      curs_set(frame.cursor.shape.first_line >= 6 ? 1 : 2);
      wmove(stdscr, s.RawRow() - 1, std::min(s.RawColumn(), TextScreen::kColumns) - 1);
    } else {
      curs_set(0);
      leaveok(stdscr, TRUE);
    }
    wrefresh(stdscr);
    std::fflush(out_);
    const long now = std::ftell(out_);
    const auto bytes = static_cast<std::size_t>(now - written_);
    written_ = now;
    return bytes;
  }

  short Pair(std::uint8_t attr) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    const int key = fg * 8 + bg;
    auto [it, added] = pairs_.try_emplace(key, static_cast<short>(pairs_.size() + 1));
    if (added) {
      init_pair(it->second,
                static_cast<short>(kAnsi[static_cast<std::size_t>(fg & 7)] + (fg >= 8 ? 8 : 0)),
                kAnsi[static_cast<std::size_t>(bg)]);
    }
    return it->second;
  }

  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  SCREEN* screen_ = nullptr;
  long written_ = 0;
  std::map<int, short> pairs_;
};

// The screens of the figures.
struct Screens {
  std::vector<Frame> menu_to_six;  // menu, ggT screen, "1" typed, "2" typed, Backspace
  std::vector<Frame> idle;         // the menu, then its idle ticks
  std::vector<Frame> primes;       // the table of primes
};

const Screens& TheScreens() {
  static const Screens screens = [] {
    Screens s;
    // The menu shows, then "6" comes at the second poll; digits and a Backspace follow.
    const std::vector<Frame> six = RunMenu(
        [](HeadlessPlatform& p) {
          p.KeyAtPoll(2, Key::Character('6')).Type("1").Type("2").Press(KeyName::Backspace);
        },
        0.01);
    // Frame 0 is the menu; then the ggT screen and what each key changed.
    s.menu_to_six = six;
    if (s.menu_to_six.size() != 5) throw std::runtime_error("unexpected frames of key 6");
    s.idle = RunMenu([](HeadlessPlatform&) {}, 81 * 0.161);
    const std::vector<Frame> primes = RunMenu([](HeadlessPlatform& p) { p.Type("4"); }, 0.01);
    for (const Frame& f : primes) {
      if (f.screen.Rows() == 50) {
        s.primes.push_back(f);
        break;
      }
    }
    return s;
  }();
  return screens;
}

enum class Figure { FirstMenu, MenuToSix, DigitEcho, Backspace, IdleTicks, PrimeTable, PrimeStep };
constexpr std::array<const char*, 7> kFigureNames = {"first menu frame",
                                                     "menu -> key-6 screen",
                                                     "digit echo",
                                                     "Backspace",
                                                     "idle tick (avg of 80)",
                                                     "80 x 50 table of primes",
                                                     "primes, 80 x 25 row step"};
// The one-row steps of the table of primes through an 80 x 25 window.
constexpr int kPrimeSteps = 25;

template <typename Make>
double Measure(Figure figure, Make make) {
  const Screens& s = TheScreens();
  switch (figure) {
    case Figure::FirstMenu:
      return static_cast<double>(make(25)->Draw(s.menu_to_six.at(0)));
    case Figure::MenuToSix:
    case Figure::DigitEcho:
    case Figure::Backspace: {
      auto drawer = make(25);
      const std::size_t last = figure == Figure::MenuToSix   ? 1
                               : figure == Figure::DigitEcho ? 2
                                                             : 4;
      std::size_t bytes = 0;
      for (std::size_t i = 0; i <= last; ++i) bytes = drawer->Draw(s.menu_to_six.at(i));
      return static_cast<double>(bytes);
    }
    case Figure::IdleTicks: {
      auto drawer = make(25);
      drawer->Draw(s.idle.at(0));
      std::size_t bytes = 0;
      int ticks = 0;
      std::uint8_t spinner = s.idle.at(0).screen.At(25, 2).ch;
      for (std::size_t i = 1; i < s.idle.size() && ticks < 80; ++i) {
        bytes += drawer->Draw(s.idle[i]);
        if (s.idle[i].screen.At(25, 2).ch != spinner) {
          spinner = s.idle[i].screen.At(25, 2).ch;
          ++ticks;
        }
      }
      if (ticks != 80) throw std::runtime_error("fewer than 80 idle ticks recorded");
      return static_cast<double>(bytes) / ticks;
    }
    case Figure::PrimeTable:
      return static_cast<double>(make(50)->Draw(s.primes.at(0)));
    case Figure::PrimeStep: {
      // Down from the top one row at a time, as the window pans: bytes per step.
      auto drawer = make(25);
      drawer->DrawWindow(s.primes.at(0), 1, 25);
      std::size_t bytes = 0;
      for (int top = 2; top <= 1 + kPrimeSteps; ++top) {
        bytes += drawer->DrawWindow(s.primes.at(0), top, 25);
      }
      return static_cast<double>(bytes) / kPrimeSteps;
    }
  }
  return 0;
}

double MeasureWith(const Terminal& terminal, bool curses, Figure figure) {
  return Measure(figure, [&](int rows) -> std::unique_ptr<Drawer> {
    if (curses) return std::make_unique<CursesDrawer>(terminal.term, rows);
    return std::make_unique<ZahlwerkDrawer>(terminal, rows);
  });
}

constexpr std::array<Terminal, 4> kTerms = {{
    {"xterm-256color", "", "xterm-256color"},
    {"tmux-256color", "", "tmux-256color"},
    {"xterm-256color", "truecolor", "xterm truecolor"},
    {"xterm", "", "xterm"},
}};

void BM_Bytes(benchmark::State& state) {
  const Terminal& term = kTerms[static_cast<std::size_t>(state.range(0))];
  const bool curses = state.range(1) != 0;
  const auto figure = static_cast<Figure>(state.range(2));
  double bytes = 0;
  for (auto _ : state) bytes = MeasureWith(term, curses, figure);
  state.counters["bytes"] = bytes;
  state.SetLabel(std::string(term.label) + (curses ? " ncurses  " : " zahlwerk ") +
                 kFigureNames[static_cast<std::size_t>(figure)]);
}
BENCHMARK(BM_Bytes)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1, 2, 3, 4, 5, 6}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void PrintTable() {
  std::printf("\n%-26s %-15s %10s %10s %7s\n", "figure", "TERM", "Zahlwerk", "ncurses", "ratio");
  for (const Terminal& term : kTerms) {
    for (std::size_t f = 0; f < kFigureNames.size(); ++f) {
      const auto figure = static_cast<Figure>(f);
      const double ours = MeasureWith(term, false, figure);
      const double theirs = MeasureWith(term, true, figure);
      std::printf("%-26s %-15s %10.2f %10.2f %6.2fx\n", kFigureNames[f], term.label, ours, theirs,
                  theirs > 0 ? ours / theirs : 0.0);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
