// The two dialogs that end every calculator screen.
#pragma once

#include <cstdint>

class Console;

// Footer "Beenden: Esc"; waits for Esc with the clock turning.
void WaitForEsc(Console& console, std::int16_t row);

// Footer "Neue Berechnung / Beenden"; 1 for any key but Esc, 0 for Esc.
std::int16_t AskAgain(Console& console, std::int16_t row);
