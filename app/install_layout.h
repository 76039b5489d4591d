// Where Zahlwerk's helper programs and texts lie, seen from a program's
// folder. An installed tree holds bin/zahlwerk, libexec/zahlwerk/ (calcul,
// list) and share/zahlwerk/ (the texts); the build tree has the same
// libexec/zahlwerk/ and share/zahlwerk/ beside the zahlwerk executable.
// Which of the two a zahlwerk executable belongs to is fixed when it is
// built (CMake builds one for the build tree and one to install), never
// read from the names of the folders around it: a build tree copied into a
// folder named bin is still a build tree. Each layout names exactly one
// folder: none is looked for higher up or elsewhere, so no folder planted
// beside the tree can stand in for it.
#pragma once

#include <optional>
#include <string>

enum class ZahlwerkLayout {
  BuildTree,  // the helpers in libexec/zahlwerk beside zahlwerk
  Installed,  // zahlwerk in bin/, the helpers in ../libexec/zahlwerk
};

// The helper folder for zahlwerk in `zahlwerk_folder` under `layout`, if it exists.
std::optional<std::string> HelperFolderOf(const std::string& zahlwerk_folder,
                                          ZahlwerkLayout layout);
// The data folder for a helper program in `helper_folder`, if it exists
// (../../share/zahlwerk in both layouts); DataFolderPathOf names it whether
// it exists or not.
std::optional<std::string> DataFolderOf(const std::string& helper_folder);
std::string DataFolderPathOf(const std::string& helper_folder);
