// The main menu on the real binary in a pseudo-terminal, read through
// libvterm: glyphs, colours, the idle clock, language switch, ending and
// the terminal left as it was found.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <regex>
#include <string>

#include "harness/zahlwerk_session.h"

namespace {

constexpr const char* kStatusHint = "│ Beenden: Esc  │";

// Starts the program and waits until the menu's status bar is painted.
std::unique_ptr<PtyTerminal> StartInMenu() {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk();
  EXPECT_TRUE(terminal->WaitForText(25, 17, kStatusHint)) << terminal->Dump();
  return terminal;
}

std::string TodayUtc() {
  std::time_t now = std::time(nullptr);
  std::tm date{};
  gmtime_r(&now, &date);
  char text[16];
  std::strftime(text, sizeof text, "%d.%m.%Y", &date);
  return text;
}

struct RowExpectation {
  int row;
  const char* text;
};

void ExpectRows(const PtyTerminal& terminal, std::initializer_list<RowExpectation> rows) {
  for (const RowExpectation& expected : rows) {
    EXPECT_EQ(terminal.RowText(expected.row), expected.text) << "row " << expected.row;
  }
}

}  // namespace

TEST(MenuTest, GermanMenuInItsColoursWithDate) {
  std::unique_ptr<PtyTerminal> terminal = StartInMenu();
  const std::string before = TodayUtc();
  ASSERT_TRUE(terminal->WaitForText(13, 1, "  (e)  English-Language Menue")) << terminal->Dump();

  ExpectRows(*terminal, {{2, ""},
                         {3, "  (1)  Taschenrechner"},
                         {4, "  (2)  Beschreibung zum Taschenrechner"},
                         {5, "  (3)  Teilbarkeitsregeln"},
                         {6, "  (4)  Primzahlen 1 bis 4000"},
                         {7, "  (5)  Primfaktorzerlegung"},
                         {8, "  (6)  ggT und kgV"},
                         {9, "  (7)  Geradengleichung aus 2 Punkten"},
                         {10, "  (8)  Schnittpunkt zweier Geraden"},
                         {11, "  (9)  Lineare Gleichungen mit 2 Unbekannten"},
                         {12, ""},
                         {13, "  (e)  English-Language Menue"},
                         {14, ""},
                         {21, "   Wähle gewünschte Funktion (1) bis (8)"}});
  EXPECT_EQ(terminal->Text(1, 1, 24), "         Zahlwerk   V1.0");
  const std::string date = terminal->Text(1, 70, 10);
  EXPECT_TRUE(date == before || date == TodayUtc()) << date;
  EXPECT_EQ(terminal->Text(25, 17, 17), kStatusHint);

  // ANSI indexes: PC red 4 is ANSI 1, PC blue 1 is ANSI 4, PC yellow 14 is 11.
  EXPECT_EQ(terminal->View().ColourRuns(1), "15/1 x80");
  for (int row : {2, 3, 13, 20, 22, 24}) {
    EXPECT_EQ(terminal->View().ColourRuns(row), "0/7 x80") << "row " << row;
  }
  EXPECT_EQ(terminal->View().ColourRuns(21), "0/7 x2, 11/4 x38, 0/7 x40");
  EXPECT_EQ(terminal->View().ColourRuns(25), "15/1 x80");
}

TEST(MenuTest, ClockAndSpinnerTurnInTheStatusBar) {
  std::unique_ptr<PtyTerminal> terminal = StartInMenu();
  const std::regex time_of_day("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]");
  ASSERT_TRUE(terminal->WaitFor([&] {
    return std::regex_match(terminal->Text(25, 72, 8), time_of_day);
  })) << terminal->Dump();
  EXPECT_EQ(terminal->Cell(25, 80).text, " ");

  const std::string spinner = terminal->Text(25, 2, 1);
  EXPECT_NE(std::string("─\\│/").find(spinner), std::string::npos) << spinner;
  EXPECT_TRUE(terminal->WaitFor([&] { return terminal->Text(25, 2, 1) != spinner; }));

  const std::string clock = terminal->Text(25, 72, 8);
  EXPECT_TRUE(terminal->WaitFor([&] { return terminal->Text(25, 72, 8) != clock; }))
      << "the clock stood at " << clock;
  EXPECT_TRUE(std::regex_match(terminal->Text(25, 72, 8), time_of_day));
  EXPECT_EQ(terminal->View().ColourRuns(25), "15/1 x80");
}

TEST(MenuTest, LanguageKeysSwitchTheMenu) {
  std::unique_ptr<PtyTerminal> terminal = StartInMenu();
  terminal->Send("e");
  ASSERT_TRUE(terminal->WaitForText(3, 1, "  (1)  pocket calculator")) << terminal->Dump();
  ExpectRows(*terminal, {{8, "  (6)  greatest common divisor & smalles common multiple"},
                         {13, "  (d)  Deutschsprachiges Menü"},
                         {21, "   Wähle gewünschte Funktion (1) bis (8)"}});
  EXPECT_EQ(terminal->Text(25, 17, 17), kStatusHint);

  terminal->Send("d");
  ASSERT_TRUE(terminal->WaitFor([&] { return terminal->RowText(3) == "  (1)  Taschenrechner"; }))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(13), "  (e)  English-Language Menue");
}

TEST(MenuTest, EscEndsWithStatusZeroAndRestoresTheTerminal) {
  std::unique_ptr<PtyTerminal> terminal = StartInMenu();
  terminal->Send("\x1b");
  std::optional<ExitStatus> status = terminal->WaitExit();
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();

  // The program cleared its screen to blanks on black before it left: the
  // terminal is left cleared in its own colours, whatever its theme.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(terminal->RowText(row), "") << "row " << row;
    EXPECT_EQ(terminal->View().ColourRuns(row), "d/d x80") << "row " << row;
  }
  EXPECT_EQ(terminal->Cursor().row, 1);
  EXPECT_EQ(terminal->Cursor().column, 1);
  ExpectTerminalRestored(*terminal);
}

// Every signal whose default action ends the process: sent from outside,
// from the system's limits, or a crash signal sent by kill.
TEST(MenuTest, EverySignalThatEndsTheProgramRestoresTheTerminal) {
  const struct {
    int number;
    const char* name;
  } signals[] = {
      {SIGUSR1, "USR1"}, {SIGUSR2, "USR2"},         {SIGALRM, "ALRM"},     {SIGPIPE, "PIPE"},
      {SIGXCPU, "XCPU"}, {SIGXFSZ, "XFSZ"},         {SIGVTALRM, "VTALRM"}, {SIGPROF, "PROF"},
      {SIGPWR, "PWR"},   {SIGRTMIN + 3, "RTMIN+3"}, {SIGTERM, "TERM"},     {SIGHUP, "HUP"},
      {SIGINT, "INT"},   {SIGQUIT, "QUIT"},         {SIGSEGV, "SEGV"},     {SIGABRT, "ABRT"},
  };
  for (const auto& signal : signals) {
    SCOPED_TRACE(signal.name);
    std::unique_ptr<PtyTerminal> terminal = StartInMenu();
    terminal->Signal(signal.number);
    std::optional<ExitStatus> status = terminal->WaitExit();
    ASSERT_TRUE(status) << terminal->Dump();
    EXPECT_EQ(status->ShellStatus(), 128 + signal.number) << status->Describe();
    ExpectTerminalRestored(*terminal);
  }
}

// The marker belongs to the running program: a signal's end takes it off
// as the last frame of a normal end does, leaving the model's cell.
TEST(MenuTest, SignalWhileTheMarkerShowsLeavesNoMarker) {
  // With 24 rows the window shows rows 2 to 25: the marker sits in the footer.
  const struct {
    int rows;
    const char* marker;
    const char* last_row;  // colours with the marker
    const char* after;     // colours of that row once the marker is gone
  } terminals[] = {{24, "▲", "15/1 x80", "15/1 x80"}, {20, "▼", "0/7 x79, 15/1 x1", "0/7 x80"}};
  for (const auto& t : terminals) {
    const int rows = t.rows;
    SCOPED_TRACE(rows);
    std::unique_ptr<PtyTerminal> terminal = StartZahlwerk(rows);
    ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
    ASSERT_EQ(terminal->View().ColourRuns(rows), t.last_row);
    ASSERT_EQ(terminal->Cell(rows, 80).text, t.marker);
    terminal->Signal(SIGTERM);
    ASSERT_TRUE(terminal->WaitExit()) << terminal->Dump();
    // The shell's prompt line below the screen scrolled it up by one row.
    EXPECT_EQ(terminal->View().ColourRuns(rows - 1), t.after) << terminal->Dump();
    EXPECT_EQ(terminal->Cell(rows - 1, 80).text, " ");
  }
}

// A wait on the terminal that fails for good (here poll's EINVAL: it is asked
// for more descriptors than the process may have) ends the program instead
// of spinning.
TEST(MenuTest, FailingWaitEndsWithAMessageAndStatusOne) {
  PtyOptions options;
  options.time_zone = "UTC0";
  // The leak check at exit needs descriptors the program no longer has.
  const char* asan = std::getenv("ASAN_OPTIONS");
  options.environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                ":detect_leaks=0");
  PtyTerminal terminal(ZAHLWERK_BINARY, options);
  ASSERT_TRUE(terminal.WaitForText(25, 17, kStatusHint)) << terminal.Dump();
  const rlimit one{1, 1};
  ASSERT_EQ(prlimit(terminal.Pid(), RLIMIT_NOFILE, &one, nullptr), 0) << std::strerror(errno);

  std::optional<ExitStatus> status = terminal.WaitExit();
  ASSERT_TRUE(status) << "still running\n" << terminal.Dump();
  EXPECT_TRUE(status->exited && status->code == 1) << status->Describe();
  EXPECT_TRUE(
      terminal.WaitForTextAnywhere("zahlwerk: cannot wait for the terminal: Invalid argument"))
      << terminal.Dump();
  ExpectTerminalRestored(terminal);
}

TEST(MenuTest, TerminalOneRowShortShowsTheMenuBelowItsHeaderUntilItGrows) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk(24);
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  // Rows 2 to 25: every entry, the prompt, and the footer with the way out,
  // the spinner and the clock; the header gives way, the marker says so.
  EXPECT_EQ(terminal->RowText(1), "");
  EXPECT_EQ(terminal->RowText(12), "  (e)  English-Language Menue");
  EXPECT_EQ(terminal->View().ColourRuns(20), "0/7 x2, 11/4 x38, 0/7 x40");
  EXPECT_EQ(terminal->Text(24, 17, 17), kMenuStatusHint);
  ASSERT_TRUE(terminal->WaitForText(24, 74, ":")) << terminal->Dump();  // the clock
  EXPECT_EQ(terminal->View().ColourRuns(24), "15/1 x80");
  EXPECT_EQ(terminal->Cell(24, 80).text, "▲");
  EXPECT_EQ(terminal->Dump().find("Terminalfenster"), std::string::npos) << terminal->Dump();

  terminal->Resize(25, 80);
  ASSERT_TRUE(terminal->WaitForText(25, 17, kStatusHint)) << terminal->Dump();
  EXPECT_EQ(terminal->Text(1, 1, 24), "         Zahlwerk   V1.0");
  EXPECT_EQ(terminal->RowText(3), "  (1)  Taschenrechner");
  EXPECT_EQ(terminal->View().ColourRuns(21), "0/7 x2, 11/4 x38, 0/7 x40");
  EXPECT_EQ(terminal->View().ColourRuns(24), "0/7 x80");
  EXPECT_EQ(terminal->View().ColourRuns(25), "15/1 x80");
}

TEST(MenuTest, NarrowTerminalShowsANoticeWithWhatToDoUntilItWidens) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk(25, 79);
  ASSERT_TRUE(
      terminal->WaitForText(1, 1, "Terminalfenster zu klein: 80 x 25 nötig, 79 x 25 vorhanden"))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(2), "Bitte das Fenster auf mindestens 80 Spalten verbreitern.");
  EXPECT_EQ(terminal->Dump().find("Taschenrechner"), std::string::npos) << terminal->Dump();

  terminal->Resize(25, 80);
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  EXPECT_EQ(terminal->Dump().find("Terminalfenster"), std::string::npos) << terminal->Dump();
  EXPECT_EQ(terminal->View().ColourRuns(21), "0/7 x2, 11/4 x38, 0/7 x40");
}

namespace {

// No word of the too-small notice is left anywhere on the terminal.
void ExpectNoNotice(const PtyTerminal& terminal) {
  const std::string screen = terminal.Dump();
  for (const char* word : {"Terminalfenster", "klein", "nötig", "vorhanden"}) {
    EXPECT_EQ(screen.find(word), std::string::npos) << word << "\n" << screen;
  }
}

}  // namespace

TEST(MenuTest, EscWhileTheNoticeShowsLeavesACleanTerminal) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk(24, 40);
  ASSERT_TRUE(terminal->WaitForTextAnywhere("Terminalfenster zu klein")) << terminal->Dump();
  terminal->Send("\x1b");
  std::optional<ExitStatus> status = terminal->WaitExit();
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_TRUE(status->exited && status->code == 0) << status->Describe();
  ExpectNoNotice(*terminal);
  EXPECT_EQ(terminal->Cursor().row, 1);
  EXPECT_EQ(terminal->Cursor().column, 1);
  EXPECT_EQ(terminal->View().ColourRuns(1), "d/d x40");
  ExpectTerminalRestored(*terminal);
}

TEST(MenuTest, SignalWhileTheNoticeShowsLeavesACleanTerminal) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk(24, 40);
  ASSERT_TRUE(terminal->WaitForTextAnywhere("Terminalfenster zu klein")) << terminal->Dump();
  terminal->Signal(SIGTERM);
  std::optional<ExitStatus> status = terminal->WaitExit();
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_EQ(status->ShellStatus(), 128 + SIGTERM) << status->Describe();
  ExpectNoNotice(*terminal);
  EXPECT_EQ(terminal->Cursor().row, 1);
  ExpectTerminalRestored(*terminal);
}

namespace {

// Ctrl+C in key 6's first entry while the too-small notice stands in for
// the screen (40 columns).
void BreakUnderTheNotice(std::unique_ptr<PtyTerminal>& terminal) {
  terminal = StartInMenu();
  terminal->Send("6");
  ASSERT_TRUE(terminal->WaitForText(3, 31, "? ")) << terminal->Dump();
  terminal->Resize(24, 40);
  ASSERT_TRUE(terminal->WaitForTextAnywhere("Terminalfenster zu klein")) << terminal->Dump();
  terminal->Send("12\x03");
}

}  // namespace

TEST(MenuTest, BreakWhileTheNoticeShowsIsToldAfterTheNoticeIsGone) {
  std::unique_ptr<PtyTerminal> terminal;
  ASSERT_NO_FATAL_FAILURE(BreakUnderTheNotice(terminal));
  // The key that ends the program counts only once the hint waits for it,
  // which the notice hides: one key after another until the program ends.
  std::optional<ExitStatus> status;
  const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
  while (!status && std::chrono::steady_clock::now() < deadline) {
    terminal->Send("x");
    status = terminal->WaitExit(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_EQ(status->ShellStatus(), 130) << status->Describe();
  ExpectNoNotice(*terminal);
  EXPECT_EQ(terminal->RowText(1), "*Break*") << terminal->Dump();
  EXPECT_EQ(terminal->Cursor().row, 2);
  EXPECT_EQ(terminal->Cursor().column, 1);
  ExpectTerminalRestored(*terminal);
}

namespace {

// The program waits for a key after *Break*: the notice shows the line that
// asks for it, so one key ends the program.
TEST(MenuTest, HitAnyKeyShowsWhileTheNoticeShows) {
  std::unique_ptr<PtyTerminal> terminal;
  ASSERT_NO_FATAL_FAILURE(BreakUnderTheNotice(terminal));
  ASSERT_TRUE(terminal->WaitForTextAnywhere("Hit any key to return to system", kScreenTimeout))
      << terminal->Dump();
  EXPECT_EQ(terminal->RowText(1).rfind("Terminalfenster zu klein", 0), 0u) << terminal->Dump();
  terminal->Send("x");
  const std::optional<ExitStatus> status = terminal->WaitExit(kScreenTimeout);
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_EQ(status->ShellStatus(), 130) << status->Describe();
}

}  // namespace
