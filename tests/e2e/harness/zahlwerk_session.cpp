#include "harness/zahlwerk_session.h"

#include <string>

std::unique_ptr<PtyTerminal> StartZahlwerk(int rows) {
  PtyOptions options;
  options.rows = rows;
  options.columns = 80;
  options.time_zone = "UTC0";
  return std::make_unique<PtyTerminal>(ZAHLWERK_BINARY, options);
}

bool WaitForMenu(PtyTerminal& terminal) {
  return terminal.WaitFor(
      [&] {
        return terminal.RowText(3) == "  (1)  Taschenrechner" &&
               terminal.Text(25, 17, 17) == kMenuStatusHint;
      },
      kScreenTimeout);
}

bool TypeIntoField(PtyTerminal& terminal, int row, int column, std::string_view keys) {
  if (!terminal.WaitForText(row, column, "? ", kScreenTimeout)) return false;
  terminal.Send(keys);
  return true;
}
