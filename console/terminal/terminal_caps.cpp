#include "console/terminal/terminal_caps.h"

#include <unistd.h>

#include <cstring>

// The terminfo part of the system's terminal library; its header defines
// many lower-case macros, so it comes last and nothing follows it.
#include <curses.h>
#include <term.h>

namespace {

// Whether string capability `name` is exactly `ansi`.
bool Is(const char* name, const char* ansi) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<char*>(-1) && std::strcmp(value, ansi) == 0;
}

}  // namespace

TerminalCapabilities CapabilitiesFor(const char* term) {
  TerminalCapabilities caps;
  if (term == nullptr || *term == '\0') return caps;
  TERMINAL* const before = cur_term;
  int status = 0;
  // With a status pointer setupterm reports a failure instead of ending the program.
  if (setupterm(term, STDOUT_FILENO, &status) != OK) {
    set_curterm(before);
    return caps;
  }
  caps.erases_in_background = tigetflag("bce") > 0;
  caps.scroll_region = Is("csr", "\x1b[%i%p1%d;%p2%dr") && Is("ind", "\n") && Is("ri", "\x1bM");
  caps.scroll_rows = caps.scroll_region && Is("indn", "\x1b[%p1%dS") && Is("rin", "\x1b[%p1%dT");
  caps.insert_delete_rows = Is("il", "\x1b[%p1%dL") && Is("dl", "\x1b[%p1%dM");
  del_curterm(set_curterm(before));
  return caps;
}
