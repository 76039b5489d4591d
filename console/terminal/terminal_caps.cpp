#include "console/terminal/terminal_caps.h"

#include <unistd.h>

// The terminfo part of the system's terminal library; its header defines
// many lower-case macros, so it comes last and nothing follows it.
#include <curses.h>
#include <term.h>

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
  del_curterm(set_curterm(before));
  return caps;
}
