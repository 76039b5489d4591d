// Where Zahlwerk's helper programs and texts lie, seen from a program's
// folder. An installed tree holds bin/zahlwerk, libexec/zahlwerk/ (calcul,
// list) and share/zahlwerk/ (the texts); the build tree has the same
// libexec/zahlwerk/ and share/zahlwerk/ beside the zahlwerk executable.
// Each layout names exactly one folder: none is looked for higher up or
// elsewhere, so no folder planted beside the tree can stand in for it.
#pragma once

#include <optional>
#include <string>

// The helper folder for zahlwerk in `zahlwerk_folder`, if it exists: in a
// folder named bin the installed layout's ../libexec/zahlwerk, elsewhere the
// build tree's libexec/zahlwerk beside the program.
std::optional<std::string> HelperFolderOf(const std::string& zahlwerk_folder);
// The data folder for a helper program in `helper_folder`, if it exists.
std::optional<std::string> DataFolderOf(const std::string& helper_folder);
