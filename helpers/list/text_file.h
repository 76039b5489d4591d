// Reading the file that list shows. A bare name (no slash) is looked up in
// the data folder first, then in the working directory; a name with a slash
// means exactly that file. Only regular text files are read, and opening
// never blocks: a FIFO, a device or a socket is refused before any read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

enum class ReadProblem { None, NotFound, NoPermission, IsDirectory, NotText, TooLarge, Unreadable };

struct TextFile {
  ReadProblem problem = ReadProblem::None;
  std::string contents;
};

// Larger files are refused rather than read whole into memory.
inline constexpr std::size_t kMaxTextMegabytes = 32;
inline constexpr std::size_t kMaxTextBytes = kMaxTextMegabytes << 20;
// A NUL byte this near the start marks a file that is no text.
inline constexpr std::size_t kBinaryProbeBytes = 64u << 10;

// Whether `name` is looked up in folders (no slash) or means one file.
bool IsBareName(const std::string& name);

// Reads one file by its path.
TextFile ReadTextFile(const std::string& path);
// Finds and reads `name`: a bare name in `data_folder`, and when it is not
// there in the working directory; any other name as given.
TextFile FindTextFile(const std::string& name, const std::optional<std::string>& data_folder);
