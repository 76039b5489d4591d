// Where the running program lies, and the search path of the commands it
// runs: a folder appended to PATH, so the user's own programs still win.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The folder of the running executable as the kernel reports it
// (/proc/self/exe, symbolic links resolved); nullopt when it cannot tell.
std::optional<std::string> ExecutableFolder();

// The system's default search path (confstr _CS_PATH).
std::string DefaultSearchPath();

// `path` (PATH's value, nullptr when unset) with `folder` appended as its
// last entry. An unset or empty PATH starts from `default_path`, never from
// an empty entry, which the shell would read as the working directory.
std::string SearchPathWith(const char* path, std::string_view folder,
                           std::string_view default_path);

// Appends `folder` to this process's PATH; the commands it runs inherit it.
// The program itself starts its shell by absolute path. A folder with a
// colon in its name cannot stand in PATH and is left out.
void AppendToSearchPath(std::string_view folder);
