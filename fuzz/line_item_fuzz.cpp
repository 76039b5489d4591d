// Two parts. The item parser on arbitrary bytes: a valid line's item is part
// of the line and reads back as itself. The line input on arbitrary keys, from
// a start cell chosen by the input: it must end (the script runs dry, Ctrl+C
// ends the program) with the cursor on the screen and an item of at most 255
// characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/headless/headless_platform.h"
#include "console/line_input.h"

namespace {

void CheckItem(std::string_view line) {
  const std::optional<std::string> item = LineItem(line);
  if (!item) return;
  if (line.find(*item) == std::string_view::npos) std::abort();
  const std::size_t first = line.find_first_not_of(" \t\n");
  const bool quoted = first != std::string_view::npos && line[first] == '"';
  if (quoted) {
    if (item->find('"') != std::string::npos) std::abort();
    if (LineItem("\"" + *item + "\"") != item) std::abort();
  } else {
    if (item->find(',') != std::string::npos) std::abort();
    if (LineItem(*item) != item) std::abort();
  }
}

void CheckReadLine(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  HeadlessPlatform platform;
  Console console(platform);
  TextScreen& screen = console.Screen();
  if (data[0] & 0x80) screen.SetScreenSize(80, 50);
  screen.MoveCursor(1 + data[0] % screen.Rows(), 1 + data[1] % TextScreen::kColumns);
  if (data[1] & 0x80) screen.ShowCursor(data[1] & 31, (data[1] >> 2) & 31);
  // Each byte one character key; 0 introduces a named key with modifiers,
  // chosen by the next byte.
  constexpr int kNames = static_cast<int>(KeyName::F12) + 1;
  for (std::size_t at = 2; at < size; ++at) {
    if (data[at] == 0 && at + 1 < size) {
      const int choice = data[++at];
      const auto name = static_cast<KeyName>(1 + choice % (kNames - 1));
      platform.Press(Key(name, static_cast<std::uint8_t>(choice / (kNames - 1) % 8)));
    } else {
      platform.Press(Key::Character(data[at]));
    }
  }
  std::optional<std::string> item;
  try {
    item = ReadLine(console, {.prompt = "", .question_mark = true}).item;
  } catch (const HeadlessPlatform::ScriptExhausted&) {
  } catch (const HeadlessPlatform::ProgramEnded& ended) {
    if (ended.status != 130) std::abort();
  }
  if (item && item->size() > 255) std::abort();
  if (screen.RawRow() < 1 || screen.RawRow() > screen.Rows()) std::abort();
  if (screen.RawColumn() < 1 || screen.RawColumn() > TextScreen::kLineFull) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckItem(std::string_view(reinterpret_cast<const char*>(data), size));
  CheckReadLine(data, size);
  return 0;
}
