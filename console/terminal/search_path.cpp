#include "console/terminal/search_path.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

std::optional<std::string> ExecutableFolder() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::nullopt;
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
  const std::size_t size = confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return "/usr/bin:/bin";
  std::string path(size, '\0');
  confstr(_CS_PATH, path.data(), size);
  path.resize(size - 1);  // the terminating zero
  return path;
}

std::string SearchPathWith(const char* path, std::string_view folder,
                           std::string_view default_path) {
  std::string result = path != nullptr && *path != '\0' ? path : std::string(default_path);
  if (!result.empty()) result += ':';
  result += folder;
  return result;
}

void AppendToSearchPath(std::string_view folder) {
  // PATH has no way to write a colon inside an entry.
  if (folder.find(':') != std::string_view::npos) return;
  const std::string path = SearchPathWith(getenv("PATH"), folder, DefaultSearchPath());
  setenv("PATH", path.c_str(), 1);
}
