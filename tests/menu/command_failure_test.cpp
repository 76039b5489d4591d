// A menu command whose program was not found or could not be started: a
// line naming the program (and the reason), a key, then the menu; how a
// program that ran ended is not examined.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menu/main_menu.h"
#include "support/screen_dump.h"

namespace {

// The menu with only its commands (keys "1" to "3").
MenuTable CommandsOnly() {
  MenuTable table = ZahlwerkMenuTable();
  for (char key = '4'; key <= '9'; ++key)
    *FindMenuAction(table, Key::Character(key)) = MenuRoutine();
  return table;
}

void RunMenu(HeadlessConsole& h) {
  h.Run([](Console& c) { MainMenu(c, CommandsOnly()); });
}

void SetOutcome(HeadlessConsole& h, CommandOutcome::Status status, std::string reason = {},
                std::optional<int> exit_status = std::nullopt) {
  CommandOutcome outcome;
  outcome.status = status;
  outcome.reason = std::move(reason);
  outcome.exit_status = exit_status;
  h.platform.SetCommandOutcome(outcome);
}

void SetStatus(HeadlessConsole& h, std::optional<int> status) {
  SetOutcome(h, CommandOutcome::Status::Ran, {}, status);
}

void SetNotFound(HeadlessConsole& h) {
  SetOutcome(h, CommandOutcome::Status::NotFound);
}

TEST(CommandFailure, NamesTheProgramAndWaitsForAKey) {
  struct Case {
    const char* key;
    const char* line;
  };
  const Case cases[] = {
      {"1", " Das Programm \"calcul\" wurde nicht gefunden. Weiter mit einer Taste."},
      {"2", " Das Programm \"list\" wurde nicht gefunden. Weiter mit einer Taste."},
      {"3", " Das Programm \"list\" wurde nicht gefunden. Weiter mit einer Taste."},
  };
  for (const Case& c : cases) {
    HeadlessConsole h;
    SetNotFound(h);
    h.platform.Type(c.key);
    RunMenu(h);  // ends waiting for the key
    EXPECT_EQ(RowText(h.Screen(), kCommandFailureRow), c.line) << c.key;
    EXPECT_EQ(RowColours(h.Screen(), kCommandFailureRow), "15/2 x80") << c.key;
    EXPECT_FALSE(h.platform.LastCursor().visible);
    EXPECT_EQ(h.platform.Commands().size(), 1u);
  }
}

// No process slot, no memory: the system's reason under the program's name,
// then a key, and the menu goes on.
TEST(CommandFailure, AStartThatFailsNamesTheReasonAndTheMenuGoesOn) {
  HeadlessConsole h;
  SetOutcome(h, CommandOutcome::Status::NotStarted, "Resource temporarily unavailable");
  h.platform.Type("3");
  RunMenu(h);  // ends waiting for the key
  EXPECT_EQ(RowText(h.Screen(), kCommandFailureRow - 1),
            " Das Programm \"list\" kann nicht gestartet werden:");
  EXPECT_EQ(RowText(h.Screen(), kCommandFailureRow),
            " Resource temporarily unavailable. Weiter mit einer Taste.");
  EXPECT_EQ(RowColours(h.Screen(), kCommandFailureRow - 1), "15/2 x80");
  EXPECT_EQ(RowColours(h.Screen(), kCommandFailureRow), "15/2 x80");

  HeadlessConsole again;
  SetOutcome(again, CommandOutcome::Status::NotStarted, "Cannot allocate memory");
  again.platform.Type("1").Type(" ").Type("2");  // the key, then the next command runs
  again.platform.SetDryTime(0.2);
  RunMenu(again);
  const std::vector<std::string> both = {"calcul", "list --shipped calcul.txt"};
  EXPECT_EQ(again.platform.Commands(), both);
  EXPECT_EQ(RowText(again.Screen(), kCommandFailureRow),
            " Cannot allocate memory. Weiter mit einer Taste.");
}

// From the English menu the same lines in English, naming the program
// without the language's option.
TEST(CommandFailure, InEnglish) {
  HeadlessConsole missing;
  SetNotFound(missing);
  missing.platform.Type("e3");
  RunMenu(missing);
  EXPECT_EQ(RowText(missing.Screen(), kCommandFailureRow),
            " The program \"list\" was not found. Press any key to go on.");

  HeadlessConsole failed;
  SetOutcome(failed, CommandOutcome::Status::NotStarted, "Cannot allocate memory");
  failed.platform.Type("e1");
  RunMenu(failed);
  EXPECT_EQ(RowText(failed.Screen(), kCommandFailureRow - 1),
            " The program \"calcul\" cannot be started:");
  EXPECT_EQ(RowText(failed.Screen(), kCommandFailureRow),
            " Cannot allocate memory. Press any key to go on.");
  EXPECT_EQ(RowColours(failed.Screen(), kCommandFailureRow), "15/2 x80");
}

TEST(CommandFailure, KeyReturnsToTheMenuAndIsNoMenuKey) {
  HeadlessConsole h;
  SetNotFound(h);
  h.platform.Type("1").Type("2");  // "2" dismisses the line, it starts nothing
  h.platform.SetDryTime(0.2);
  RunMenu(h);
  EXPECT_EQ(h.platform.Commands(), std::vector<std::string>{"calcul"});
  EXPECT_EQ(RowText(h.Screen(), 3), "  (1)  Taschenrechner");
  EXPECT_EQ(RowText(h.Screen(), kCommandFailureRow), "");
  EXPECT_EQ(RowColours(h.Screen(), kCommandFailureRow), "0/7 x80");
}

TEST(CommandFailure, HowAProgramEndedIsNotExamined) {
  for (std::optional<int> status :
       {std::optional<int>(0), std::optional<int>(1), std::optional<int>(126),
        std::optional<int>(127), std::optional<int>()}) {
    HeadlessConsole h;
    SetStatus(h, status);
    h.platform.Type("3").Type("2");  // both commands run, one after the other
    h.platform.SetDryTime(0.2);
    RunMenu(h);
    const std::vector<std::string> both = {"list --shipped teilbar.txt",
                                           "list --shipped calcul.txt"};
    EXPECT_EQ(h.platform.Commands(), both) << status.value_or(-1);
    EXPECT_EQ(RowText(h.Screen(), 3), "  (1)  Taschenrechner");
    EXPECT_EQ(RowText(h.Screen(), kCommandFailureRow), "");
  }
}

}  // namespace
