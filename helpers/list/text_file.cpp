/*
 * Opens regular files for reading by position and turns each failure into a ReadProblem with its
 * errno. OpenTextFile checks the type and probes the first bytes before it hands the open file
 * over; FindTextFile only chooses which path to try. A TextFile owns its descriptor and closes it
 * when destroyed.
 */
#include "helpers/list/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

ReadProblem ProblemOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ReadProblem::NotFound;
    case EACCES:
    case EPERM:
      return ReadProblem::NoPermission;
    case EISDIR:
      return ReadProblem::IsDirectory;
    default:
      return ReadProblem::Unreadable;
  }
}

// A file that cannot be shown, for the system's `error` (0: for no error of the system).
OpenedText Refused(ReadProblem problem, int error = 0) {
  return {problem, std::nullopt, error, {}, {}};
}

OpenedText RefusedFor(int error) {
  return Refused(ProblemOf(error), error);
}

FileStamp StampFrom(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
          static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

}  // namespace

// stat follows symbolic links, so the stamp is that of the target.
std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::nullopt;
  return StampFrom(info);
}

TextFile::~TextFile() {
  if (fd_ >= 0) close(fd_);
}

// The source gives up the descriptor; otherwise both destructors would close it.
TextFile::TextFile(TextFile&& other) noexcept : fd_(other.fd_), size_(other.size_) {
  other.fd_ = -1;
}

std::size_t TextFile::ReadAt(std::uint64_t offset, char* out, std::size_t length) const {
  // Tested first, because size_ - offset would wrap around for an offset past the end.
  if (offset >= size_) return 0;
  length = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - offset));
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = pread(fd_, out + done, length - done, static_cast<off_t>(offset + done));
    // A read interrupted by a signal is tried again, and a short read goes on where it stopped. An
    // error or an early end keeps what was read so far.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool IsBareName(const std::string& name) {
  return name.find('/') == std::string::npos;
}

OpenedText OpenTextFile(const std::string& path) {
  // Without O_NONBLOCK the open of a FIFO waits for a writer; O_NOCTTY keeps
  // a terminal from becoming this process's controlling terminal.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return RefusedFor(errno);
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    // Saved first, because close may change errno.
    const int error = errno;
    close(fd);
    return RefusedFor(error);
  }
  // From here on `file` owns fd, so each return below closes it.
  TextFile file(fd, static_cast<std::uint64_t>(info.st_size));
  // Opening a directory for reading succeeds, so it has to be recognised by its mode.
  if (S_ISDIR(info.st_mode)) return Refused(ReadProblem::IsDirectory);
  if (!S_ISREG(info.st_mode)) return Refused(ReadProblem::NotText);
  std::string probe(std::min<std::uint64_t>(file.Size(), kBinaryProbeBytes), '\0');
  const std::size_t got = file.ReadAt(0, probe.data(), probe.size());
  if (got < probe.size()) {
    // A regular file that cannot be read where its size says it has bytes.
    errno = 0;
    char byte;
    // ReadAt does not tell an error from an early end, so one more byte is tried: a negative
    // result is an error, while 0 means the file became shorter, which is accepted.
    if (pread(fd, &byte, 1, static_cast<off_t>(got)) < 0) return RefusedFor(errno);
  }
  if (std::memchr(probe.data(), '\0', got) != nullptr) return Refused(ReadProblem::NotText);
  // The stamp comes from the open descriptor, so it describes this very file even if the path has
  // come to name another.
  return {ReadProblem::None, std::move(file), 0, path, StampFrom(info)};
}

OpenedText FindTextFile(const std::string& name, const std::optional<std::string>& data_folder) {
  if (!IsBareName(name) || !data_folder) return OpenTextFile(name);
  OpenedText shipped = OpenTextFile((fs::path(*data_folder) / name).string());
  // Only a missing file leads on to the working directory. One that is there but cannot be shown
  // is reported, not passed over.
  if (shipped.problem != ReadProblem::NotFound) return shipped;
  return OpenTextFile(name);
}
