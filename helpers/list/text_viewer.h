// list, the text viewer: a UTF-8 text file in the whole window, moved
// through with the arrow keys, Page Up/Down, Home and End, searched with
// `/`, `n` and `N`; Esc or q ends. A file of any size opens at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Console;

// How list shares its time between work and keys: the bytes counted or
// searched between two looks for a key (each well under a millisecond at the
// speed the bytes are scanned), and when a long search starts telling how far
// it has come, and how often it tells it again (seconds).
struct ListPacing {
  std::size_t counted_per_poll = 128u << 10;
  std::size_t searched_per_poll = 128u << 10;
  double search_progress_after = 0.2;
  double search_progress_every = 0.1;
};

// Finds, opens and shows the file `name` (see FindTextFile), under `title`
// in the title bar (the name itself when empty); a file that changes is read
// anew at the next key. Gives the exit status: 0 after Esc or q, 1 when the
// file could not be read or changed into something that cannot be shown
// (after a message and a key).
int ListFile(Console& console, const std::string& name,
             const std::optional<std::string>& data_folder, const ListPacing& pacing,
             std::string_view title = {});
