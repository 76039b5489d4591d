#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Keys that arrive in one read with key 1 are the pocket calculator's: handed
// to its command, and the menu, back again, reads none of them (no ggT for
// the '6').
TEST(MenuDispatch, KeysArrivingWithAHelpersKeyAreHandedToIt) {
  HeadlessConsole h;
  h.platform.Bytes("16*7\r");  // one read
  h.platform.SetDryTime(0.2);
  h.Run([](Console& c) { MainMenu(c); });
  ASSERT_EQ(h.platform.Commands(), std::vector<std::string>{"calcul"});
  const std::vector<Key> handed = {Key::Character('6'), Key::Character('*'), Key::Character('7'),
                                   Key(KeyName::Enter)};
  EXPECT_EQ(h.platform.TypedAheadAtCommands().front(), handed);
  EXPECT_EQ(RowText(h.Screen(), 3), "  (1)  Taschenrechner");
}

}  // namespace
