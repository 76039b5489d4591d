// calcul as Zahlwerk's menu starts it: the menu's command draws calcul's frame
// before the program runs, and calcul draws the same one, so the screen
// does not change under the user's eyes when the program takes over.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "console/console.h"
#include "console/keyboard.h"
#include "helpers/calcul/pocket_calculator.h"
#include "menu/menu_table.h"
#include "support/screen_dump.h"

namespace {

TEST(CalculAfterMenu, DrawsTheFrameTheMenuDrawsBeforeIt) {
  HeadlessConsole menu;
  const MenuTable table = ZahlwerkMenuTable();
  const auto& command = std::get<MenuCommand>(*FindMenuAction(table, Key::Character('1')));
  menu.Run([&](Console& console) {
    console.Screen().SetColors(0, 7);
    command.prepare(console);
  });
  HeadlessConsole calcul;
  EXPECT_TRUE(calcul.Run(PocketCalculator).script_ran_dry);
  for (int row : {1, 2, 25}) {
    EXPECT_EQ(RowText(calcul.Screen(), row), RowText(menu.Screen(), row)) << row;
    EXPECT_EQ(RowColours(calcul.Screen(), row), RowColours(menu.Screen(), row)) << row;
  }
  EXPECT_EQ(RowText(calcul.Screen(), 3), "?");
  EXPECT_EQ(RowColours(calcul.Screen(), 3), "14/1 x2, 0/7 x78");
  EXPECT_EQ(calcul.Screen().RawRow(), 3);
  EXPECT_EQ(calcul.Screen().RawColumn(), 3);
}

}  // namespace
