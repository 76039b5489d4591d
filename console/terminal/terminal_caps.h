// What the painter may rely on beyond the sequences every terminal in use
// understands, read from the terminal's terminfo entry and its environment.
#pragma once

#include <string_view>

struct TerminalCapabilities {
  // Erasing (ED, EL, ECH) and scrolling fill with the current background colour ("bce").
  bool erases_in_background = false;
  // A scroll region (DECSTBM, "csr") with index (LF) and reverse index
  // (ESC M) at its margins ("ind", "ri").
  bool scroll_region = false;
  // Scrolling the region by n rows at once: SU and SD ("indn", "rin").
  bool scroll_rows = false;
  // Inserting and deleting n rows: IL and DL ("il", "dl").
  bool insert_delete_rows = false;
  // Colours given as RGB (SGR 38;2 / 48;2) show as given, whatever the
  // terminal's palette: COLORTERM truecolor or 24bit, terminfo "RGB" or "Tc".
  bool direct_colour = false;
  // The cursor's colour can be set (OSC 12) and given back (OSC 112).
  bool cursor_colour = false;
  bool operator==(const TerminalCapabilities&) const = default;
};

// What the environment tells of the terminal beyond TERM.
struct TerminalEnvironment {
  std::string_view colorterm;  // COLORTERM
  bool tmux = false;           // TMUX set: a tmux pane, which passes the cursor colour on
  bool vte = false;            // VTE_VERSION set: a VTE terminal, whatever TERM says
};
// The environment of this process.
TerminalEnvironment ProcessTerminalEnvironment();

// The capabilities of terminal type `term` (as in TERM) in `environment`; an
// unknown type or a missing terminfo database gives the defaults, apart from
// what the environment and the type's name tell. A capability whose entry
// is not the ANSI sequence the painter sends counts as missing.
TerminalCapabilities CapabilitiesFor(const char* term, const TerminalEnvironment& environment = {});
