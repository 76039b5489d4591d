// The commands that write their working into calcul's transcript, row by
// row in exact fractions, each ending with the answer: ggt, kgv, zerlege,
// kürze, bruch, gerade, schnitt, lgs and löse (and their English names).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/language.h"
#include "frame/calcul_texts.h"

struct WorkingRow {
  enum class Kind {
    Step,     // a step of the working
    Answer,   // the answer, or a special case the answer names
    Message,  // wrong input: what the command expects, and no working
  };
  Kind kind;
  std::string text;  // UTF-8

  bool operator==(const WorkingRow&) const = default;
};
using Working = std::vector<WorkingRow>;

// Nothing when the line is no such command (bruch alone is the switch to
// fractions, not this command); otherwise its rows.
std::optional<Working> ShowWorking(std::string_view utf8_line,
                                   Language language = Language::German);

// A row (code page 437, a byte a character) cut into rows of at most
// `width` characters, at blanks where it can be; the rows after the first
// are indented by two.
std::vector<std::string> WrappedRows(std::string_view text, std::size_t width);
