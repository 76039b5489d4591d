// list's own part on any platform: shows one file, leaves a clear screen and
// ends the program with the viewer's status.
#pragma once

#include <optional>
#include <string>

class Console;
class Platform;

[[noreturn]] void RunListProgram(Console& console, Platform& platform, const std::string& file,
                                 const std::optional<std::string>& data_folder);
