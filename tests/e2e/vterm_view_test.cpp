// The emulator view of the harness itself: output split between two reads
// at any byte shows the same as output read at once.
#include "harness/vterm_view.h"

#include <gtest/gtest.h>

#include <string>

TEST(VTermViewTest, OutputSplitAtAnyByteShowsTheSameCells) {
  // Characters of two, three and four bytes, beside a colour change.
  const std::string output =
      "ab\xE2\x94\x82\xC3\xA4\x1b[31m\xF0\x9D\x84\x9E"
      "cd\xE2\x94\x80";
  for (std::size_t split = 0; split <= output.size(); ++split) {
    VTermView view(2, 20, [](std::string_view) {});
    view.Feed(output.substr(0, split));
    view.Feed(output.substr(split));
    EXPECT_EQ(view.RowText(1), "ab│ä𝄞cd─") << "split at byte " << split;
  }
}
