#include "console/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "console/cp437.h"
#include "console/web/browser_key.h"

// The page's side (web/page.js) of each call: `zahlwerkPage` is its object.
// NOLINTBEGIN
// `free_size`: a screen of the page's size, whose cells keep the proportion
// of the 80 x 25 screen's at any number of rows.
EM_JS(void, zw_present,
      (const std::uint32_t* cells, int columns, int rows, int free_size, int visible, int row,
       int column, int first, int last),
      {
        zahlwerkPage.present(HEAPU32.subarray(cells >> 2, (cells >> 2) + rows * columns), columns,
                             rows, free_size, visible, row, column, first, last);
      });
// The page's size in cells of the 80 x 25 screen: columns * 65536 + rows.
EM_JS(int, zw_size, (), { return zahlwerkPage.sizeInCells(); });
// An event gathered by the page: -1 when there is none; else its kind (0 a
// key press, 1 text, 2 the page took a new size, 3 a notch of the wheel)
// times 256 plus the modifiers (for a notch 0 up, 1 down), with code, NUL,
// key, NUL (or the text, NUL) written into `buffer`.
EM_JS(int, zw_take_event, (char* buffer, int size), {
  return zahlwerkPage.takeEvent(
      function(text, at) { return stringToUTF8(text, buffer + at, size - at) + 1; });
});
EM_ASYNC_JS(void, zw_wait, (double milliseconds), { await zahlwerkPage.wait(milliseconds); });
EM_ASYNC_JS(void, zw_yield, (), { await zahlwerkPage.yieldToBrowser(); });
EM_ASYNC_JS(void, zw_ended, (int status, const char* reason),
            { await zahlwerkPage.ended(status, UTF8ToString(reason)); });
EM_JS(void, zw_bell, (), { zahlwerkPage.bell(); });
// Whether the program's waits read Tab; else the page leaves it to the browser.
EM_JS(void, zw_read_tab, (int reads), { zahlwerkPage.readTab(reads != 0); });
// Whether the program's waits read the wheel; else the page leaves it to the browser.
EM_JS(void, zw_read_wheel, (int reads), { zahlwerkPage.readWheel(reads != 0); });
EM_JS(void, zw_screen_language, (const char* tag),
      { zahlwerkPage.screenLanguage(UTF8ToString(tag)); });
// The browser's local time: year, month, day, hour, minute, second, hundredths.
EM_JS(void, zw_local_time, (int* parts), {
  const now = new Date();
  HEAP32.set(
      [
        now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(), now.getMinutes(),
        now.getSeconds(), Math.floor(now.getMilliseconds() / 10)
      ],
      parts >> 2);
});
// NOLINTEND

namespace {

// Longest a computation may keep the thread before the page paints and
// gathers the keys typed meanwhile.
constexpr double kLongestWithoutYield = 0.025;

// The pieces of a command line, split at blanks (without a string stream,
// which would bring the streams and locales into the module).
std::vector<std::string> Words(std::string_view command) {
  std::vector<std::string> words;
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  for (std::size_t start = command.find_first_not_of(kBlanks); start != std::string_view::npos;) {
    const std::size_t end = std::min(command.find_first_of(kBlanks, start), command.size());
    words.emplace_back(command.substr(start, end - start));
    start = command.find_first_not_of(kBlanks, end);
  }
  return words;
}

}  // namespace

WebPlatform::WebPlatform(std::map<std::string, Program, std::less<>> programs)
    : programs_(std::move(programs)) {}

void WebPlatform::RunPage(std::string_view name, const std::vector<std::string>& arguments) {
  const auto program = programs_.find(name);
  for (;;) {
    try {
      program->second(*this, arguments);
      zw_ended(0, "");
    } catch (const Ended& ended) {
      zw_ended(ended.status, ended.reason.c_str());
    }
  }
}

void WebPlatform::Present(const TextScreen& screen, const CursorView& cursor) {
  const int rows = screen.Rows();
  const int columns = screen.Columns();
  cells_.resize(static_cast<std::size_t>(rows * columns));
  std::size_t at = 0;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = screen.At(row, column);
      cells_[at++] = static_cast<std::uint32_t>(Cp437ToUnicode(cell.ch)) << 8 | cell.attr;
    }
  }
  zw_present(cells_.data(), columns, rows, reports_resizes_ ? 1 : 0, cursor.visible ? 1 : 0,
             screen.RawRow(), std::min(screen.RawColumn(), columns), cursor.shape.first_line,
             cursor.shape.last_line);
}

std::vector<Key> WebPlatform::TakeKeys() {
  std::vector<Key> keys = std::move(typed_ahead_);
  typed_ahead_.clear();
  std::array<char, 4096> buffer{};
  for (int event = zw_take_event(buffer.data(), buffer.size()); event >= 0;
       event = zw_take_event(buffer.data(), buffer.size())) {
    const std::string_view first(buffer.data());
    if (event >> 8 == 2) {
      // Only a program that lays itself out for the page's size hears of it;
      // the page redraws any other screen at its new size by itself.
      if (reports_resizes_) keys.emplace_back(KeyName::Resize);
      continue;
    }
    if (event >> 8 == 1) {
      for (const Key& key : KeysOfText(first)) keys.push_back(key);
      continue;
    }
    if (event >> 8 == 3) {
      keys.emplace_back((event & 0xFF) == 0 ? KeyName::WheelUp : KeyName::WheelDown);
      continue;
    }
    const std::string_view second(buffer.data() + first.size() + 1);
    if (const std::optional<Key> key =
            KeyOfBrowserEvent(first, second, static_cast<std::uint8_t>(event & 0xFF))) {
      keys.push_back(*key);
    }
  }
  return keys;
}

std::vector<Key> WebPlatform::Wait(std::optional<double> timeout_seconds) {
  std::vector<Key> keys = TakeKeys();
  if (!keys.empty()) return keys;
  if (timeout_seconds && *timeout_seconds <= 0) {
    // A poll between two steps of a computation: the page paints and takes
    // keys only when the thread is given back now and then.
    const double now = MonotonicSeconds();
    if (now - last_yield_ < kLongestWithoutYield) return keys;
    zw_yield();
    last_yield_ = MonotonicSeconds();
    return TakeKeys();
  }
  const double deadline = timeout_seconds ? MonotonicSeconds() + *timeout_seconds : 0;
  for (;;) {
    const double left = timeout_seconds ? deadline - MonotonicSeconds() : -1;
    if (timeout_seconds && left <= 0) return keys;
    zw_wait(timeout_seconds ? left * 1000 : -1);
    last_yield_ = MonotonicSeconds();
    keys = TakeKeys();
    if (!keys.empty()) return keys;
  }
}

std::optional<TerminalSize> WebPlatform::Size() {
  const int size = zw_size();
  return TerminalSize{size & 0xFFFF, size >> 16};
}

LocalTime WebPlatform::Now() {
  std::array<int, 7> parts{};
  zw_local_time(parts.data());
  return LocalTime{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]};
}

double WebPlatform::MonotonicSeconds() {
  return emscripten_get_now() / 1000.0;
}

void WebPlatform::ReadTab(bool reads) {
  zw_read_tab(reads ? 1 : 0);
}

void WebPlatform::ReadWheel(bool reads) {
  zw_read_wheel(reads ? 1 : 0);
}

void WebPlatform::ScreenLanguage(std::string_view tag) {
  const std::string text(tag);
  zw_screen_language(text.c_str());
}

void WebPlatform::Bell() {
  zw_bell();
}

CommandOutcome WebPlatform::RunCommand(const std::string& command, std::vector<Key> typed_ahead) {
  CommandOutcome outcome;
  std::vector<std::string> words = Words(command);
  const auto program = words.empty() ? programs_.end() : programs_.find(words.front());
  if (program == programs_.end()) {
    outcome.exit_status = 127;
    return outcome;
  }
  words.erase(words.begin());
  // Read by the program's first wait, before anything typed later.
  typed_ahead_ = std::move(typed_ahead);
  // The program follows the page's size or not, as it chooses; its caller
  // gets back the way it had.
  const bool caller_reports_resizes = std::exchange(reports_resizes_, false);
  try {
    program->second(*this, words);
    outcome.exit_status = 0;
  } catch (const Ended& ended) {
    outcome.exit_status = ended.status;
  }
  reports_resizes_ = caller_reports_resizes;
  typed_ahead_.clear();  // what the program did not read was its own
  return outcome;
}

void WebPlatform::Exit(int status, const TextScreen& screen, std::string_view reason) {
  Present(screen, CursorView{false, screen.Shape()});
  throw Ended{status, std::string(reason)};
}
