// Keys handed to a command as typed ahead come back exactly as they went,
// and a value that is not such a text gives no key at all.
#include "console/terminal/typed_ahead_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TypedAheadKeys, KeysComeBackAsTheyWent) {
  const std::vector<Key> keys = {
      Key::Character('6'),
      Key::Character(132),  // ä
      Key::Character('5', Key::Block::Keypad),
      Key(KeyName::Enter),
      Key(KeyName::Up, Key::kCtrl),
      Key::Character('x').Plus(Key::kAlt),
      Key(KeyName::F12, Key::kShift),
      Key::Glyph(3, Key::Block::Unmapped),  // ♥, not Ctrl+C
      Key::Typed(U'€'),
      Key::Typed(U'\U0010FFFF'),
  };
  const std::string text = TypedAheadText(keys);
  EXPECT_EQ(text.size(), 16 * keys.size());
  const std::vector<Key> back = TypedAheadKeys(text);
  ASSERT_EQ(back, keys);
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(back[i].block, keys[i].block) << i;
  EXPECT_EQ(TypedAheadKeys(""), std::vector<Key>{});
}

TEST(TypedAheadKeys, WhatIsNoSuchTextGivesNoKey) {
  const std::string one = TypedAheadText({Key::Character('6')});
  const std::string resize = TypedAheadText({Key(KeyName::Resize)});
  for (const std::string& text :
       {one.substr(1), one + "0", "zz" + one.substr(2), resize, "08" + one.substr(2),
        one.substr(0, 8) + "03" + one.substr(10), one.substr(0, 10) + "110000"}) {
    EXPECT_EQ(TypedAheadKeys(text), std::vector<Key>{}) << text;
  }
}

TEST(TypedAheadKeys, AnOverlongRunIsCut) {
  const std::vector<Key> many(kMostTypedAheadKeys + 5, Key::Character('a'));
  EXPECT_EQ(TypedAheadKeys(TypedAheadText(many)).size(), kMostTypedAheadKeys);
}

}  // namespace
