// The start that zahlwerk, calcul and list share: the command line
// (-h/--help, -V/--version, "--", unknown options), the terminal, and the
// report of an error under the program's name. Each main adds only what is
// its own: its name, its usage text, its operand and its body.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frame/text.h"

class Console;
class TerminalPlatform;

// The option, the same for all three programs, that makes their screens
// English from the start.
inline constexpr std::string_view kEnglishOption = "--english";

struct ProgramDescription {
  // The name its messages start with: "list: no file name given".
  std::string_view name;
  // What -V prints before the version: "Zahlwerk" gives "Zahlwerk 1.0".
  std::string_view version_name;
  // What -h prints, in German and English; also follows every complaint
  // about the arguments.
  Text usage;
  // Whether it takes one operand (list's FILE); without, any is refused.
  bool takes_operand = false;
  // The complaint when the operand is missing.
  std::string_view missing_operand = {};
  // Why an operand cannot be used; empty when it can.
  std::string (*refuse_operand)(const std::string& operand) = nullptr;
  // A full-screen viewer (list, calcul) paints on the terminal's alternate
  // screen and gives the screen before back when it ends; Zahlwerk's own
  // screens stay on the normal one.
  bool alternate_screen = false;
};

// The program's own part, run with the terminal open; it ends the program
// (RunProgram, TerminalPlatform::Exit). `operand` is set for a program that
// takes one.
using ProgramBody = std::function<void(Console& console, TerminalPlatform& terminal,
                                       const std::optional<std::string>& operand)>;

// The whole of main: answers the command line, opens the terminal, gives
// the console the language asked for (German unless --english), runs
// `body`. The usage text speaks `help_language`, or English with
// --english; the complaints before it are English. Returns the exit status
// when the program ends before its body (0 after -h or -V, 1 after a write
// error or without a usable terminal, 2 after a misuse).
int RunMain(int argc, char** argv, const ProgramDescription& description, const ProgramBody& body,
            Language help_language);
