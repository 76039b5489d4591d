// The shortest byte sequence that takes the terminal's cursor from one cell
// to another: an absolute position, a column-only or row-only move, the
// relative moves, carriage return, line feed, backspace, or rewriting the
// cells in between with what they already show.
#pragma once

#include <functional>
#include <optional>
#include <string>

// The bytes that rewrite columns first..last of `row` exactly as the terminal
// shows them, in the colours in effect; nullopt when that is not possible.
using Overwrite = std::function<std::optional<std::string>(int row, int first, int last)>;

// From (from_row, from_column) to (to_row, to_column), all counted from 1;
// 0 means unknown. Line feed is only used below a known row, so it never
// scrolls while the target row is on the terminal.
std::string CheapestMove(int from_row, int from_column, int to_row, int to_column,
                         const Overwrite& overwrite);
