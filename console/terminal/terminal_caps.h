// What the painter may rely on beyond the sequences every terminal in use
// understands, read from the terminal's terminfo entry and its environment.
#pragma once

#include <string_view>

// How the terminal takes the PC's colours.
enum class ColourMode {
  Ansi,        // the 16 ANSI colours, in whatever the terminal's theme makes of them
  Palette256,  // the 256-colour palette's cube and greys (16-255), which themes leave alone
  Direct,      // RGB values (SGR 38;2 / 48;2), shown as given
};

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
  // Direct colour where COLORTERM is truecolor or 24bit or the entry has
  // "RGB" or "Tc", never on the Linux console (16 colours, whatever COLORTERM
  // says); else the 256-colour palette where the entry has 256 colours or
  // more or the type's name says 256 colours; else the 16 ANSI colours.
  ColourMode colours = ColourMode::Ansi;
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
