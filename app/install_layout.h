// Where Zahlwerk's helper programs and texts lie, seen from a program's
// folder. An installed tree holds bin/zahlwerk, libexec/zahlwerk/ (calcul,
// list) and share/zahlwerk/ (the texts); the build tree has the same
// libexec/zahlwerk/ and share/zahlwerk/ beside the zahlwerk executable.
#pragma once

#include <optional>
#include <string>

// The helper folder for zahlwerk in `folder`, if it exists.
std::optional<std::string> HelperFolderOf(const std::string& zahlwerk_folder);
// The data folder for a helper program in `helper_folder`, if it exists.
std::optional<std::string> DataFolderOf(const std::string& helper_folder);
