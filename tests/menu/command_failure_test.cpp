// A menu command that the shell could not find (127) or not execute (126):
// one line naming the program, a key, then the menu; other statuses pass.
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

void SetStatus(HeadlessConsole& h, std::optional<int> status) {
  h.platform.SetCommandOutcome({CommandOutcome::Status::Ran, std::nullopt, status});
}

TEST(CommandFailure, NamesTheProgramAndWaitsForAKey) {
  struct Case {
    const char* key;
    int status;
    const char* line;
  };
  const Case cases[] = {
      {"1", 127, " Das Programm \"calcul\" wurde nicht gefunden. Weiter mit einer Taste."},
      {"2", 127, " Das Programm \"list\" wurde nicht gefunden. Weiter mit einer Taste."},
      {"3", 126, " Das Programm \"list\" kann nicht ausgeführt werden. Weiter mit einer Taste."},
  };
  for (const Case& c : cases) {
    HeadlessConsole h;
    SetStatus(h, c.status);
    h.platform.Type(c.key);
    RunMenu(h);  // ends waiting for the key
    EXPECT_EQ(RowText(h.Screen(), kCommandFailureRow), c.line) << c.key;
    EXPECT_EQ(RowColours(h.Screen(), kCommandFailureRow), "15/2 x80") << c.key;
    EXPECT_FALSE(h.platform.LastCursor().visible);
    EXPECT_EQ(h.platform.Commands().size(), 1u);
  }
}

TEST(CommandFailure, KeyReturnsToTheMenuAndIsNoMenuKey) {
  HeadlessConsole h;
  SetStatus(h, 127);
  h.platform.Type("1").Type("2");  // "2" dismisses the line, it starts nothing
  h.platform.SetDryTime(0.2);
  RunMenu(h);
  EXPECT_EQ(h.platform.Commands(), std::vector<std::string>{"calcul"});
  EXPECT_EQ(RowText(h.Screen(), 3), "  (1)  Taschenrechner");
  EXPECT_EQ(RowText(h.Screen(), kCommandFailureRow), "");
  EXPECT_EQ(RowColours(h.Screen(), kCommandFailureRow), "0/7 x80");
}

TEST(CommandFailure, OtherStatusesAreNotExamined) {
  for (std::optional<int> status :
       {std::optional<int>(0), std::optional<int>(1), std::optional<int>(2),
        std::optional<int>(128), std::optional<int>()}) {
    HeadlessConsole h;
    SetStatus(h, status);
    h.platform.Type("3").Type("2");  // both commands run, one after the other
    h.platform.SetDryTime(0.2);
    RunMenu(h);
    const std::vector<std::string> both = {"list teilbar.txt", "list calcul.txt"};
    EXPECT_EQ(h.platform.Commands(), both) << status.value_or(-1);
    EXPECT_EQ(RowText(h.Screen(), 3), "  (1)  Taschenrechner");
    EXPECT_EQ(RowText(h.Screen(), kCommandFailureRow), "");
  }
}

}  // namespace
