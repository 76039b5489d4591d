// list, the text viewer: a UTF-8 text file full-screen on 80 x 25, moved
// through with the arrow keys, Page Up/Down, Home and End; Esc ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Console;

// Rows 2 to 24 show the text.
inline constexpr int kTextRows = 23;

// Shows `rows` (code page 437, at most 80 columns each) under a title bar
// naming `title` until Esc.
void ViewText(Console& console, std::string_view title, const std::vector<std::string>& rows);

// Finds, reads and shows the file `name` (see FindTextFile). Gives the exit
// status: 0 after Esc, 1 when the file could not be read (after a message
// and a key).
int ListFile(Console& console, const std::string& name,
             const std::optional<std::string>& data_folder);
