// Keys typed ahead, handed from a program to the command it starts: the
// keys it had read but not yet taken (a paste, keys bunched in one read
// with the key that started the command) reach the command through its
// environment, and the command's terminal platform reads them before
// anything from the terminal. Written as keys, not as terminal bytes, so
// that each arrives exactly as it was decoded; what was still in the
// terminal's queue comes after them, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

// The environment entry's name.
inline constexpr const char* kTypedAheadVariable = "ZAHLWERK_TYPED_AHEAD";
// More keys than a line holds many times over are cut off here.
inline constexpr std::size_t kMostTypedAheadKeys = 1024;

// The keys as the entry's value: sixteen hex digits each (modifiers, locks,
// name, character, where the key lies, and six for the code point of a
// character without a cell).
std::string TypedAheadText(const std::vector<Key>& keys);
// The keys of such a value; none when it is not one.
std::vector<Key> TypedAheadKeys(std::string_view text);
