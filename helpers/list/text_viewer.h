// list, the text viewer: a UTF-8 text file in the whole window, moved
// through with the arrow keys, Page Up/Down, Home and End, searched with
// `/`, `n` and `N`; Esc or q ends. A file of any size opens at once.
#pragma once

#include <optional>
#include <string>

class Console;

// Finds, opens and shows the file `name` (see FindTextFile); a file that
// changes is read anew at the next key. Gives the exit status: 0 after Esc
// or q, 1 when the file could not be read or changed into something that
// cannot be shown (after a message and a key).
int ListFile(Console& console, const std::string& name,
             const std::optional<std::string>& data_folder);
