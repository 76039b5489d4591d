// Where the running program lies, and the search path of the commands it
// runs: the program's own helper folder comes first, so the helpers it
// ships are the ones that run, whatever else stands on PATH.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The folder of the running executable as the kernel reports it
// (/proc/self/exe, symbolic links resolved); nullopt when it cannot tell.
std::optional<std::string> ExecutableFolder();

// The system's default search path (confstr _CS_PATH).
std::string DefaultSearchPath();

// `path` (PATH's value, nullptr when unset) with `folder` as its first
// entry. An unset or empty PATH starts from `default_path`. Empty entries
// and "." (the working directory to the shell) come after `folder`, never
// before it: they are kept where the user put them.
std::string SearchPathWith(const char* path, std::string_view folder,
                           std::string_view default_path);

// Puts `folder` in front of this process's PATH; the commands it runs
// inherit it. A folder with a colon in its name cannot stand in PATH and is
// left out.
void PrependToSearchPath(std::string_view folder);

// The program a command line starts: its first word.
std::string_view ProgramOfCommand(std::string_view command);

// Whether the shell would find `program` as a command: a name with a slash
// as it stands, a bare name in one of `path`'s folders (an unset or empty
// PATH: the system default), as an executable file.
bool FoundOnSearchPath(std::string_view program, const char* path);
