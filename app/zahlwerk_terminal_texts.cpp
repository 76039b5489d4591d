#include "app/zahlwerk_terminal_texts.h"

#include <string>
#include <vector>

#include "frame/palette.h"

namespace {

// What is missing, and what to do: only the width matters, as a terminal
// with fewer rows shows a window onto the screen.
std::vector<std::string> TooSmallNotice(TerminalSize needed, TerminalSize has) {
  return {"Terminalfenster zu klein: " + std::to_string(needed.columns) + " x " +
              std::to_string(needed.rows) + " nötig, " + std::to_string(has.columns) + " x " +
              std::to_string(has.rows) + " vorhanden",
          "Bitte das Fenster auf mindestens " + std::to_string(needed.columns) +
              " Spalten verbreitern."};
}

}  // namespace

TerminalTexts ZahlwerkTerminalTexts() {
  return {TooSmallNotice, kWindowMarkerColors.Attr()};
}
