#include "helpers/list/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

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

// Closes the descriptor when it goes out of scope.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool IsBareName(const std::string& name) {
  return name.find('/') == std::string::npos;
}

TextFile ReadTextFile(const std::string& path) {
  // Without O_NONBLOCK the open of a FIFO waits for a writer; O_NOCTTY keeps
  // a terminal from becoming this process's controlling terminal.
  const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd() < 0) return {ProblemOf(errno), {}};
  struct stat info {};
  if (fstat(file.fd(), &info) != 0) return {ProblemOf(errno), {}};
  if (S_ISDIR(info.st_mode)) return {ReadProblem::IsDirectory, {}};
  if (!S_ISREG(info.st_mode)) return {ReadProblem::NotText, {}};
  TextFile text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(file.fd(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {ProblemOf(errno), {}};
    if (n == 0) break;
    const std::size_t before = text.contents.size();
    text.contents.append(buffer, static_cast<std::size_t>(n));
    if (before < kBinaryProbeBytes) {
      const std::size_t probe = std::min(text.contents.size(), kBinaryProbeBytes) - before;
      if (std::memchr(text.contents.data() + before, '\0', probe) != nullptr) {
        return {ReadProblem::NotText, {}};
      }
    }
    if (text.contents.size() > kMaxTextBytes) return {ReadProblem::TooLarge, {}};
  }
  return text;
}

TextFile FindTextFile(const std::string& name, const std::optional<std::string>& data_folder) {
  if (!IsBareName(name) || !data_folder) return ReadTextFile(name);
  TextFile shipped = ReadTextFile((fs::path(*data_folder) / name).string());
  if (shipped.problem != ReadProblem::NotFound) return shipped;
  return ReadTextFile(name);
}
