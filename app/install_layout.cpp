/*
 * Builds the helper and data folder paths purely from the folder handed in, and checks on disk
 * only where the result is optional.
 */
#include "app/install_layout.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::optional<std::string> IfFolder(const fs::path& candidate) {
  // With an error code, is_directory reports a failed lookup as false instead of throwing.
  std::error_code error;
  if (!fs::is_directory(candidate, error)) return std::nullopt;
  // Removes ".." textually: /opt/z/bin/../libexec/zahlwerk becomes /opt/z/libexec/zahlwerk.
  return candidate.lexically_normal().string();
}

}  // namespace

std::optional<std::string> HelperFolderOf(const std::string& zahlwerk_folder,
                                          ZahlwerkLayout layout) {
  const fs::path folder = fs::path(zahlwerk_folder);
  const fs::path tree = layout == ZahlwerkLayout::Installed ? folder / ".." : folder;
  return IfFolder(tree / "libexec" / "zahlwerk");
}

std::optional<std::string> DataFolderOf(const std::string& helper_folder) {
  return IfFolder(DataFolderPathOf(helper_folder));
}

std::string DataFolderPathOf(const std::string& helper_folder) {
  return (fs::path(helper_folder) / ".." / ".." / "share" / "zahlwerk").lexically_normal().string();
}
