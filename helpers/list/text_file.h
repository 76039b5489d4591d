// The file that list shows. A bare name (no slash) is looked up in the data
// folder first, then in the working directory; a name with a slash means
// exactly that file. Only regular text files are opened, and opening never
// blocks: a FIFO, a device or a socket is refused before any read. The file
// stays open and is read in pieces where the view needs them, so a file of
// any size opens at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

enum class ReadProblem { None, NotFound, NoPermission, IsDirectory, NotText, Unreadable };

// A NUL byte this near the start marks a file that is no text.
inline constexpr std::size_t kBinaryProbeBytes = 64u << 10;

// An open regular file of a fixed size, read by position.
class TextFile {
 public:
  TextFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~TextFile();
  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&&) = delete;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // The size when the file was opened; what grows later is not shown.
  std::uint64_t Size() const { return size_; }
  // Up to `length` bytes from `offset` into `out`; fewer at the end or on a
  // read error. Gives how many.
  std::size_t ReadAt(std::uint64_t offset, char* out, std::size_t length) const;

 private:
  int fd_;
  std::uint64_t size_;
};

// What tells one state of a file from another: which file a path names,
// its size and when it was last written.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_seconds = 0;
  std::int64_t modified_nanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file that `path` names now; none when it cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

struct OpenedText {
  ReadProblem problem = ReadProblem::None;
  std::optional<TextFile> file;
  // The system's error behind the problem (errno), 0 when none.
  int error = 0;
  std::string path;  // the path it was opened by
  FileStamp stamp;   // as it was opened
};

// Whether `name` is looked up in folders (no slash) or means one file.
bool IsBareName(const std::string& name);

// Opens one file by its path.
OpenedText OpenTextFile(const std::string& path);
// Finds and opens `name`: a bare name in `data_folder`, and when it is not
// there in the working directory; any other name as given.
OpenedText FindTextFile(const std::string& name, const std::optional<std::string>& data_folder);
