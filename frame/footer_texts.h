// The bars in the last row: key hints (the catalogue's, in texts.h) in
// groups, every hint between two "│".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "frame/texts.h"

using texts::kContinueHint;
using texts::kNewCalculationHint;
using texts::kPagingHint;
using texts::kQuitHint;
using texts::kSearchHint;
using texts::kViewerQuitHint;

// Hints side by side from `column`, sharing their borders: "│one│two│".
struct HintGroup {
  int column;
  std::initializer_list<std::string_view> hints;
};

// A bar as code page 437 bytes, one row wide: blanks with the groups in
// place, from left to right. A group that would reach past the row is cut.
std::string FooterBar(std::initializer_list<HintGroup> groups);
