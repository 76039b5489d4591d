#include "console/terminal/terminal_caps.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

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

bool HasString(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<char*>(-1);
}

// "RGB" is a flag, a number or a string, depending on the entry; "Tc" is tmux's flag.
bool DirectColourEntry() {
  return tigetflag("RGB") > 0 || tigetnum("RGB") > 0 || HasString("RGB") || tigetflag("Tc") > 0;
}

bool DirectColourNamed(std::string_view colorterm) {
  std::string lower(colorterm);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "truecolor" || lower == "24bit";
}

// A type named for 256 colours ("xterm-256color", "screen-256color"), which
// counts also where its entry is missing.
bool Palette256Named(std::string_view term) {
  return term.find("256col") != std::string_view::npos;
}

// Terminals whose name says they take OSC 12: xterm and the terminals that
// present themselves as it, VTE, rxvt-unicode, tmux (which passes it on to
// the terminal outside). The Linux console would print it as text, and GNU
// screen swallows it.
bool CursorColourNamed(std::string_view term) {
  constexpr std::array<std::string_view, 5> kPrefixes = {"xterm", "vte", "gnome", "rxvt-unicode",
                                                         "tmux"};
  for (std::string_view prefix : kPrefixes) {
    if (term.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

}  // namespace

TerminalEnvironment ProcessTerminalEnvironment() {
  TerminalEnvironment environment;
  if (const char* colorterm = std::getenv("COLORTERM")) environment.colorterm = colorterm;
  environment.tmux = std::getenv("TMUX") != nullptr;
  environment.vte = std::getenv("VTE_VERSION") != nullptr;
  return environment;
}

TerminalCapabilities CapabilitiesFor(const char* term, const TerminalEnvironment& environment) {
  TerminalCapabilities caps;
  if (term == nullptr || *term == '\0') return caps;
  const std::string_view name(term);
  const bool linux_console = name.substr(0, 5) == "linux";
  // The Linux console has 16 colours and folds RGB into them, whatever COLORTERM says.
  const bool direct_named = !linux_console && DirectColourNamed(environment.colorterm);
  caps.colours = direct_named            ? ColourMode::Direct
                 : Palette256Named(name) ? ColourMode::Palette256
                                         : ColourMode::Ansi;
  caps.cursor_colour =
      !linux_console && (CursorColourNamed(name) || environment.tmux || environment.vte);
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
  if (!linux_console && DirectColourEntry()) {
    caps.colours = ColourMode::Direct;
  } else if (caps.colours == ColourMode::Ansi && tigetnum("colors") >= 256) {
    caps.colours = ColourMode::Palette256;
  }
  // An entry that names the cursor colour's sequences ("Cs", "Cr") vouches for them.
  caps.cursor_colour = caps.cursor_colour || (!linux_console && HasString("Cs") && HasString("Cr"));
  del_curterm(set_curterm(before));
  return caps;
}
