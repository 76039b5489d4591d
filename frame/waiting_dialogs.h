// The two dialogs that end every calculator screen.
#pragma once

#include <cstdint>

class Console;

// Footer "Beenden: Esc"; waits for Esc with the clock turning.
void WaitForEsc(Console& console, std::int16_t row);

// Footer "Neue Berechnung / Beenden"; true (a new calculation) for any key
// but Esc, false for Esc.
bool AskAgain(Console& console, std::int16_t row);
