// Finding text in code page 437 lines without regard to case: ASCII letters
// and the letters with accents that have both cases in code page 437 (Ä/ä,
// Ö/ö, Ü/ü, É/é, Å/å, Æ/æ, Ç/ç, Ñ/ñ) compare equal to their small forms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

std::string FoldCase(std::string_view cp437);

// Where `folded_query` starts in `line`, left to right, matches not
// overlapping; none for an empty query.
std::vector<std::size_t> FindAll(std::string_view line, std::string_view folded_query);
