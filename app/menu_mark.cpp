/*
 * Sets an environment variable to 1 in the menu's process; a helper accepts only exactly that
 * value as the mark.
 */
#include "app/menu_mark.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kMenuMark = "ZAHLWERK_MENU";

}  // namespace

void MarkHelpersStartedFromMenu() {
  setenv(kMenuMark, "1", 1);
}

bool StartedFromMenu() {
  const char* mark = std::getenv(kMenuMark);
  return mark != nullptr && std::strcmp(mark, "1") == 0;
}
