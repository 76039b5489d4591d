// The screen the pocket calculator works on: two hint rows at the top and
// its footer. The main menu draws it before it starts `calcul`, and `calcul`
// draws it again itself, since a new process starts with a blank screen.
#pragma once

#include "console/language.h"

class TextScreen;

// Clears the screen in the current colours, prints both hints from row 1
// and the footer in 15 on 4 in row 25, and leaves 0 on 7 set.
void DrawPocketCalculatorFrame(TextScreen& screen, Language language = Language::German);
