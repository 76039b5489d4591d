/*
 * Finds the running executable's folder, puts a folder at the head of PATH, and tells whether a
 * command's first word can be run from there. A null and an empty PATH count alike: both give way
 * to the default path. The lookup reads the path it is passed, not the environment.
 */
#include "console/terminal/search_path.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

std::optional<std::string> ExecutableFolder() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::nullopt;
    // readlink cuts a long target without an error, so only a count below the buffer's size proves
    // it whole.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      std::string exe(buffer.data(), static_cast<std::size_t>(n));
      const std::size_t slash = exe.rfind('/');
      if (slash == std::string::npos) return std::nullopt;
      return slash == 0 ? std::string("/") : exe.substr(0, slash);
    }
    buffer.resize(buffer.size() * 2);  // the link may have been cut short
  }
}

std::string DefaultSearchPath() {
  // The size counts the terminating zero; 0 means there is no value to fetch.
  const std::size_t size = confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return "/usr/bin:/bin";
  std::string path(size, '\0');
  confstr(_CS_PATH, path.data(), size);
  path.resize(size - 1);  // the terminating zero
  return path;
}

std::string SearchPathWith(const char* path, std::string_view folder,
                           std::string_view default_path) {
  std::string rest = path != nullptr && *path != '\0' ? path : std::string(default_path);
  std::string result(folder);
  // With nothing to follow, no colon is added: a trailing one would be an empty entry, the working
  // directory.
  if (!rest.empty()) result.append(":").append(rest);
  return result;
}

void PrependToSearchPath(std::string_view folder) {
  // PATH has no way to write a colon inside an entry.
  if (folder.find(':') != std::string_view::npos) return;
  const std::string path = SearchPathWith(getenv("PATH"), folder, DefaultSearchPath());
  setenv("PATH", path.c_str(), 1);
}

std::string_view ProgramOfCommand(std::string_view command) {
  constexpr std::string_view kBlanks = " \t";
  const std::size_t start = command.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  command.remove_prefix(start);
  // "  ls -l" gives "ls". Quotes get no special treatment, and the result points into the caller's
  // text.
  return command.substr(0, command.find_first_of(kBlanks));
}

bool FoundOnSearchPath(std::string_view program, const char* path) {
  const auto runnable = [](const std::string& file) {
    struct stat info {};
    // Folders can pass the X_OK test too, hence the check for a regular file.
    return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(file.c_str(), X_OK) == 0;
  };
  if (program.empty()) return true;  // nothing to look up; the shell decides
  if (program.find('/') != std::string_view::npos) return runnable(std::string(program));
  const std::string folders = path != nullptr && *path != '\0' ? path : DefaultSearchPath();
  std::size_t start = 0;
  for (;;) {
    // Without a further colon, find gives npos, which min turns into the end. "/bin:" yields
    // "/bin", then an empty last entry at start 5, before the loop ends.
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    std::string folder = folders.substr(start, end - start);
    if (folder.empty()) folder.push_back('.');  // an empty entry is the working directory
    if (runnable(folder + "/" + std::string(program))) return true;
    if (end == folders.size()) return false;
    start = end + 1;
  }
}
