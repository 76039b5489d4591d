#include "app/program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/zahlwerk_terminal_texts.h"
#include "console/console.h"
#include "console/terminal/terminal_platform.h"
#include "frame/version.h"

namespace {

// What the command line asks for.
struct CommandLine {
  enum class Request { Run, Help, Version, Misuse };
  Request request = Request::Run;
  // --english: the screens speak English from the start.
  Language language = Language::German;
  std::optional<std::string> operand;
  std::string complaint;  // for Misuse: what was wrong, without the program's name
};

bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

// Writes all of `text` to `fd`, through interrupted and short writes.
// Returns 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Writes an answer of the command line; a failed write is an error of its
// own, reported on stderr with exit status 1.
int Answer(const ProgramDescription& description, int fd, const std::string& text, int status) {
  if (const int error = WriteAll(fd, text); error != 0) {
    WriteAll(STDERR_FILENO,
             std::string(description.name) + ": write error: " + std::strerror(error) + "\n");
    return 1;
  }
  return status;
}

// Whether --english stands among the options (before "--"), wherever:
// `--help --english` is English help too.
bool AsksForEnglish(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") return false;
    if (argument == kEnglishOption) return true;
  }
  return false;
}

// Reads the arguments from left to right; the first that decides wins: a
// request for help or the version, an unknown option, or an operand too
// many. "--" ends the options.
CommandLine ReadCommandLine(int argc, const char* const* argv,
                            const ProgramDescription& description) {
  CommandLine line;
  const auto misuse = [&](std::string complaint) {
    line.request = CommandLine::Request::Misuse;
    line.complaint = std::move(complaint);
    return line;
  };
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!options_end && IsOption(argument)) {
      if (argument == "--") {
        options_end = true;
      } else if (argument == "-h" || argument == "--help") {
        line.request = CommandLine::Request::Help;
        return line;
      } else if (argument == "-V" || argument == "--version") {
        line.request = CommandLine::Request::Version;
        return line;
      } else if (argument == kEnglishOption) {
        line.language = Language::English;
      } else {
        return misuse("unknown option '" + argument + "'");
      }
    } else if (!description.takes_operand || line.operand) {
      return misuse("unexpected argument '" + argument + "'");
    } else {
      line.operand = argument;
    }
  }
  if (description.takes_operand) {
    if (!line.operand) return misuse(std::string(description.missing_operand));
    if (description.refuse_operand) {
      if (std::string problem = description.refuse_operand(*line.operand); !problem.empty()) {
        return misuse(std::move(problem));
      }
    }
  }
  return line;
}

}  // namespace

int RunMain(int argc, char** argv, const ProgramDescription& description, const ProgramBody& body,
            Language help_language) {
  const CommandLine line = ReadCommandLine(argc, argv, description);
  const std::string name(description.name);
  const std::string usage(
      description.usage.In(AsksForEnglish(argc, argv) ? Language::English : help_language));
  switch (line.request) {
    case CommandLine::Request::Help:
      return Answer(description, STDOUT_FILENO, usage, 0);
    case CommandLine::Request::Version:
      return Answer(description, STDOUT_FILENO,
                    std::string(description.version_name) + " " + kZahlwerkVersion + "\n", 0);
    case CommandLine::Request::Misuse:
      return Answer(description, STDERR_FILENO, name + ": " + line.complaint + "\n" + usage, 2);
    case CommandLine::Request::Run:
      break;
  }
  std::string error;
  std::unique_ptr<TerminalPlatform> terminal = TerminalPlatform::Open(
      &error, ZahlwerkTerminalTexts(),
      description.alternate_screen ? ScreenUse::Alternate : ScreenUse::Normal);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 1;
  }
  terminal->OnFailure([name](const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), reason.c_str());
  });
  Console console(*terminal);
  console.SetLanguage(line.language);
  body(console, *terminal, line.operand);
  return 0;
}
