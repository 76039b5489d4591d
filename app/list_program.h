// list's own part on any platform: shows one file, leaves a clear screen and
// ends the program with the viewer's status.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class Console;
class Platform;

// `list --shipped NAME`, as Zahlwerk's menu (keys 2 and 3) starts it: NAME is
// one of Zahlwerk's own texts, opened by its full path in the data folder
// and nowhere else (never from the working directory). The option comes
// first.
inline constexpr std::string_view kShippedOption = "--shipped";
// Why NAME cannot name a shipped text (it must be a bare name); empty when it can.
std::string RefuseShippedName(const std::string& name);
// The full path of the shipped text `name` in `data_folder`.
std::string ShippedTextPath(const std::string& data_folder, const std::string& name);

[[noreturn]] void RunListProgram(Console& console, Platform& platform, const std::string& file,
                                 const std::optional<std::string>& data_folder);
