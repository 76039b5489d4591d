// The key hints of the bars in the last row. Each hint stands here once; a
// bar shows them in groups, every hint between two "│".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

inline constexpr std::string_view kQuitHint = " Beenden: Esc  ";
inline constexpr std::string_view kNewCalculationHint = " Neue Berechnung: beliebige Taste ";
inline constexpr std::string_view kContinueHint = " Weiter: beliebige Taste  ";
inline constexpr std::string_view kSearchHint = " Suchen: / n N  ";
inline constexpr std::string_view kViewerQuitHint = " Beenden: Esc q  ";
inline constexpr std::string_view kPagingHint = " ↑ ↓ Bild↑ Bild↓ Pos1 Ende: blättern  ";

// Hints side by side from `column`, sharing their borders: "│one│two│".
struct HintGroup {
  int column;
  std::initializer_list<std::string_view> hints;
};

// A bar as code page 437 bytes, one row wide: blanks with the groups in
// place, from left to right. A group that would reach past the row is cut.
std::string FooterBar(std::initializer_list<HintGroup> groups);
