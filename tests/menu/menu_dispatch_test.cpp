/*
 * Runs MainMenu with its default table through key 4, Enter and Esc and checks that the 25-row
 * menu is back.
 */
#include <gtest/gtest.h>

#include "menu/main_menu.h"
#include "support/screen_dump.h"

namespace {

TEST(MenuDispatch, PrimeTableReturnsToThe80x25Menu) {
  HeadlessConsole h;
  h.platform.Type("4").Press(KeyName::Enter).Press(KeyName::Esc);
  h.platform.SetDryTime(0.2);
  h.Run([](Console& c) { MainMenu(c); });
  EXPECT_EQ(h.Screen().Rows(), 25);
  EXPECT_EQ(RowText(h.Screen(), 3), "  (1)  Taschenrechner");
}

}  // namespace
