// Zahlwerk's words and colours for the terminal: the German notice on a
// terminal too narrow for the screen, the window's marker in the footers'
// colours. The same for zahlwerk, calcul and list.
#pragma once

#include "console/terminal/terminal_texts.h"

TerminalTexts ZahlwerkTerminalTexts();
