// Where the running program lies: the start of every path to the parts it
// ships (helper programs, texts).
#pragma once

#include <optional>
#include <string>

// The folder of the running executable as the kernel reports it
// (/proc/self/exe, symbolic links resolved); nullopt when it cannot tell.
std::optional<std::string> ExecutableFolder();
