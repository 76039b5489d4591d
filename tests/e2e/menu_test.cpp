// The main menu on the real binary in an 80 x 25 pseudo-terminal.
#include <gtest/gtest.h>

#include "harness/pty_terminal.h"

TEST(MenuTest, Placeholder) {}
