/*
 * Reads the link /proc/self/exe into a buffer that doubles until the target leaves room to spare,
 * then cuts the path at its last slash.
 */
#include "console/terminal/executable_folder.h"

#include <limits.h>
#include <unistd.h>

#include <vector>

std::optional<std::string> ExecutableFolder() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::nullopt;
    if (static_cast<std::size_t>(n) < buffer.size()) {
      // readlink adds no terminating NUL, so n alone gives the length.
      std::string exe(buffer.data(), static_cast<std::size_t>(n));
      const std::size_t slash = exe.rfind('/');
      if (slash == std::string::npos) return std::nullopt;
      // For /prog the slash is at 0 and substr would give an empty string; /opt/x/prog gives
      // /opt/x.
      return slash == 0 ? std::string("/") : exe.substr(0, slash);
    }
    buffer.resize(buffer.size() * 2);  // the link may have been cut short
  }
}
