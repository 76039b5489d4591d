// The colour pairs of Zahlwerk's screens, named by what they show. Roles that
// happen to share a pair keep their own names, so that one can change alone.
// PC colours: 0 black, 1 blue, 2 green, 4 red, 6 brown, 7 light grey, 14 yellow,
// 15 bright white.
#pragma once

#include <array>
#include <cstdint>

#include "console/text_screen.h"

// The bar in row 1 with the title and the date (list: the file name).
inline constexpr ColorPair kHeaderColors{15, 4};
// Everything else on a screen: labels, texts, cleared rows.
inline constexpr ColorPair kBodyColors{0, 7};
// What the user types, and a number shown back in its place.
inline constexpr ColorPair kEntryColors{14, 1};
// The text beside which the program waits for a key: the menu's prompt, the
// line entry's choice box prompt.
inline constexpr ColorPair kPromptColors{14, 1};
// Computed results.
inline constexpr ColorPair kResultColors{15, 2};
// The messages that take a result's place: a rejected entry, no solution, a
// file list cannot show, a helper that could not be found or started.
inline constexpr ColorPair kMessageColors{15, 2};
// The bar in the last row with the key hints, the spinner and the clock.
inline constexpr ColorPair kBarColors{15, 4};
// The progress bar of a long calculation: its two rows, and the cells filled.
inline constexpr ColorPair kProgressEmptyColors{15, 4};
inline constexpr ColorPair kProgressFilledColors{2, 4};
// What AskAgain leaves set for the caller that goes on.
inline constexpr ColorPair kAfterAskAgainColors{15, 0};
// The screen that Zahlwerk and calcul leave behind when they end.
inline constexpr ColorPair kEndColors{15, 0};
// list: the matches of the text searched for.
inline constexpr ColorPair kSearchMatchColors{0, 6};
// list: the match that n and N step from.
inline constexpr ColorPair kCurrentMatchColors{15, 5};
// The screen that list leaves behind: blanks in the start colours.
inline constexpr ColorPair kViewerEndColors{7, 0};
// The one-cell marker of a terminal too short for the screen, which the
// program hands to the terminal platform.
inline constexpr ColorPair kWindowMarkerColors{15, 4};
// calcul's graph screen: the legend row, the plot area with its axes and
// labels, and the curves, which also serve as a cell's background where two
// curves meet (so they are among colours 0-7).
inline constexpr ColorPair kGraphLegendColors{0, 7};
inline constexpr ColorPair kGraphAreaColors{0, 7};
inline constexpr std::array<std::uint8_t, 3> kGraphCurveColors{1, 4, 2};
