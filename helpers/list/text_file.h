// Reading the file that list shows: a relative name is looked up in the
// working directory first, then in the data folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

enum class ReadProblem { None, NotFound, NoPermission, IsDirectory, TooLarge, Unreadable };

struct TextFile {
  ReadProblem problem = ReadProblem::None;
  std::string contents;
};

// Larger files are refused rather than read whole into memory.
inline constexpr std::size_t kMaxTextMegabytes = 32;
inline constexpr std::size_t kMaxTextBytes = kMaxTextMegabytes << 20;

// Reads one file by its path.
TextFile ReadTextFile(const std::string& path);
// Finds and reads `name`: as given when absolute; otherwise in the working
// directory, and when it is not there, in `data_folder`.
TextFile FindTextFile(const std::string& name, const std::optional<std::string>& data_folder);
