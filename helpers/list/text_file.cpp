#include "helpers/list/text_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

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

}  // namespace

TextFile ReadTextFile(const std::string& path) {
  std::error_code ignored;
  if (fs::is_directory(path, ignored)) return {ReadProblem::IsDirectory, {}};
  errno = 0;
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file) return {ProblemOf(errno), {}};
  TextFile text;
  char buffer[65536];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    text.contents.append(buffer, n);
    if (text.contents.size() > kMaxTextBytes) return {ReadProblem::TooLarge, {}};
    if (n < sizeof buffer) break;
  }
  if (std::ferror(file.get())) return {ProblemOf(errno), {}};
  return text;
}

TextFile FindTextFile(const std::string& name, const std::optional<std::string>& data_folder) {
  TextFile here = ReadTextFile(name);
  if (here.problem != ReadProblem::NotFound || fs::path(name).is_absolute() || !data_folder) {
    return here;
  }
  return ReadTextFile((fs::path(*data_folder) / name).string());
}
