// What is wrong with an expression, and where.
#pragma once

#include <cstddef>

#include "frame/phrase.h"

// What is wrong with an expression, and where; or why a well-formed one has
// no result (division by 0, no result defined, overflow, no ans yet), which
// has no single place in the line.
struct ExpressionError {
  Phrase message;        // in both languages (UTF-8)
  std::size_t position;  // index into the line, at most one past its last character
  bool has_position = true;
};
