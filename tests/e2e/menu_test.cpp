// The main menu on the real binary in a pseudo-terminal, read through
// libvterm: glyphs, colours, the idle clock, language switch, ending and
// the terminal left as it was found.
#include <gtest/gtest.h>

#include <csignal>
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

  // The program cleared its screen in bright white on black before it left.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(terminal->RowText(row), "") << "row " << row;
    EXPECT_EQ(terminal->View().ColourRuns(row), "15/0 x80") << "row " << row;
  }
  EXPECT_EQ(terminal->Cursor().row, 1);
  EXPECT_EQ(terminal->Cursor().column, 1);
  ExpectTerminalRestored(*terminal);
}

class SignalTest : public testing::TestWithParam<int> {};

TEST_P(SignalTest, EndsWithTheSignalsStatusAndRestoresTheTerminal) {
  std::unique_ptr<PtyTerminal> terminal = StartInMenu();
  terminal->Signal(GetParam());
  std::optional<ExitStatus> status = terminal->WaitExit();
  ASSERT_TRUE(status) << terminal->Dump();
  EXPECT_EQ(status->ShellStatus(), 128 + GetParam()) << status->Describe();
  ExpectTerminalRestored(*terminal);
}

INSTANTIATE_TEST_SUITE_P(FromOutside, SignalTest, testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const testing::TestParamInfo<int>& param_info) {
                           return std::string(sigabbrev_np(param_info.param));
                         });

TEST(MenuTest, ShortTerminalShowsTheMenusTopRowsUntilItGrows) {
  std::unique_ptr<PtyTerminal> terminal = StartZahlwerk(24);
  ASSERT_TRUE(WaitForMenu(*terminal)) << terminal->Dump();
  EXPECT_EQ(terminal->Text(1, 1, 24), "         Zahlwerk   V1.0");
  EXPECT_EQ(terminal->RowText(13), "  (e)  English-Language Menue");
  EXPECT_EQ(terminal->View().ColourRuns(21), "0/7 x2, 11/4 x38, 0/7 x40");
  // The footer gives way; the marker stands in the last cell, in its colours.
  EXPECT_EQ(terminal->View().ColourRuns(24), "0/7 x79, 15/1 x1");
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
