// What the painter may rely on beyond the sequences every terminal in use
// understands, read from the terminal's terminfo entry.
#pragma once

struct TerminalCapabilities {
  // Erasing (ED, EL, ECH) fills with the current background colour ("bce").
  bool erases_in_background = false;
  bool operator==(const TerminalCapabilities&) const = default;
};

// The capabilities of terminal type `term` (as in TERM); an unknown type or
// a missing terminfo database gives the defaults.
TerminalCapabilities CapabilitiesFor(const char* term);
