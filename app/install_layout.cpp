#include "app/install_layout.h"

#include <filesystem>
#include <initializer_list>

namespace {

namespace fs = std::filesystem;

std::optional<std::string> FirstFolder(std::initializer_list<fs::path> candidates) {
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    if (fs::is_directory(candidate, error)) return candidate.lexically_normal().string();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> HelperFolderOf(const std::string& zahlwerk_folder) {
  const fs::path folder(zahlwerk_folder);
  return FirstFolder({folder / ".." / "libexec" / "zahlwerk", folder / "libexec" / "zahlwerk"});
}

std::optional<std::string> DataFolderOf(const std::string& helper_folder) {
  return FirstFolder({fs::path(helper_folder) / ".." / ".." / "share" / "zahlwerk"});
}
