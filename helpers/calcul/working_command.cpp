/*
 * Splits an input line into a command name and the text behind it, and hands that text to the
 * function listed for the name. The name ends at the first byte that cannot belong to one. An
 * unknown name gives nothing, while wrong input behind a known name is answered by the command
 * itself with a message row. A separate helper cuts rows to a width.
 */
#include "helpers/calcul/working_command.h"

#include <array>

#include "helpers/calcul/working_commands.h"

namespace {

using Command = Working (*)(std::string_view, Language);

struct Name {
  std::string_view word;
  Command command;
};

constexpr std::array kNames = {
    Name{"ggt", GcdWorking},
    Name{"gcd", GcdWorking},
    Name{"kgv", LcmWorking},
    Name{"lcm", LcmWorking},
    Name{"zerlege", FactorWorking},
    Name{"factor", FactorWorking},
    Name{"kürze", ReduceWorking},
    Name{"kuerze", ReduceWorking},
    Name{"reduce", ReduceWorking},
    Name{"bruch", FractionWorking},
    Name{"fraction", FractionWorking},
    Name{"gerade", LineWorking},
    Name{"line", LineWorking},
    Name{"schnitt", IntersectionWorking},
    Name{"intersect", IntersectionWorking},
    Name{"lgs", SystemWorking},
    Name{"system", SystemWorking},
    Name{"löse", SolveWorking},
    Name{"loese", SolveWorking},
    Name{"solve", SolveWorking},
};

// Letters of a command's name: ASCII and the bytes of UTF-8's umlauts.
bool IsNameByte(char c) {
  // The cast matters where char is signed: an umlaut's bytes would be negative there and fail the
  // comparison.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

Working InputMessage(const Text& text, Language language) {
  return {{WorkingRow::Kind::Message, std::string(text.In(language))}};
}

std::optional<Working> ShowWorking(std::string_view utf8_line, Language language) {
  const std::size_t start = utf8_line.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::size_t end = start;
  while (end < utf8_line.size() && IsNameByte(utf8_line[end])) ++end;
  const std::string_view word = utf8_line.substr(start, end - start);
  const std::string_view rest = utf8_line.substr(end);
  for (const Name& name : kNames) {
    // The whole word must match, case included, so neither "ggtx" nor "GGT" is ggt.
    if (word != name.word) continue;
    if (name.command == FractionWorking && IsBlank(rest)) return std::nullopt;
    return name.command(rest, language);
  }
  return std::nullopt;
}

std::vector<std::string> WrappedRows(std::string_view text, std::size_t width) {
  constexpr std::string_view kIndent = "  ";
  std::vector<std::string> rows;
  std::string_view rest = text;
  std::string_view indent;
  // The second condition leaves at least two characters of room, so each round shortens the rest
  // and the loop ends. In a narrower width the rest stays uncut.
  while (indent.size() + rest.size() > width && width > indent.size() + 1) {
    const std::size_t room = width - indent.size();
    // A blank at position room itself counts, since the row then fills the width exactly:
    // "abcdefghij kl" at width 10 gives "abcdefghij" and "  kl".
    std::size_t cut = rest.rfind(' ', room);
    if (cut == std::string_view::npos || cut == 0) cut = room;
    rows.push_back(std::string(indent) + std::string(rest.substr(0, cut)));
    rest = rest.substr(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    indent = kIndent;
  }
  rows.push_back(std::string(indent) + std::string(rest));
  return rows;
}
