#include "console/terminal/terminal_modes.h"

#include "console/terminal/cursor_restore.h"

namespace {

// Normal cursor keys (DECCKM off) and a numeric keypad (DECKPNM): a command
// run from the menu may have switched them and left them so.
constexpr std::string_view kPlainKeys = "\x1b[?1l\x1b>";
// No mouse reporting in any of its forms (clicks, drags, all motion; UTF-8, SGR and
// urxvt encodings): a program before this one may have left it on.
constexpr std::string_view kNoMouse =
    "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1005l\x1b[?1006l\x1b[?1015l";

}  // namespace

CursorDialect CursorDialectFor(std::string_view term) {
  return term.substr(0, 5) == "linux" ? CursorDialect::LinuxConsole : CursorDialect::Decscusr;
}

termios RawModeFrom(const termios& original) {
  termios raw = original;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool SetRawMode(int fd, const termios& original) {
  const termios raw = RawModeFrom(original);
  // TCSADRAIN keeps keys typed ahead: they belong to the program.
  if (tcsetattr(fd, TCSADRAIN, &raw) != 0) return false;
  termios now{};
  if (tcgetattr(fd, &now) != 0) return false;
  return now.c_iflag == raw.c_iflag && now.c_oflag == raw.c_oflag && now.c_lflag == raw.c_lflag &&
         (now.c_cflag & (CSIZE | PARENB)) == CS8 && now.c_cc[VMIN] == 1 && now.c_cc[VTIME] == 0;
}

std::string EnterSequence() {
  return std::string("\x1b[?1036h\x1b[?7l").append(kPlainKeys).append(kNoMouse);
}

std::string LeaveSequence(CursorDialect dialect, bool cursor_colour, const CursorAnswers& answers) {
  return std::string("\x1b[0m\x1b[?25h")
      .append(CursorRestore(dialect, cursor_colour, answers))
      .append("\x1b[?7h\x1b[?1036l")
      .append(kPlainKeys);
}
