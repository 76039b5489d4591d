// What the painter may rely on beyond the sequences every terminal in use
// understands, read from the terminal's terminfo entry.
#pragma once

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
  bool operator==(const TerminalCapabilities&) const = default;
};

// The capabilities of terminal type `term` (as in TERM); an unknown type or
// a missing terminfo database gives the defaults. A capability whose entry
// is not the ANSI sequence the painter sends counts as missing.
TerminalCapabilities CapabilitiesFor(const char* term);
