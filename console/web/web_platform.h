// The browser's platform (Emscripten): the model drawn by the page as a grid
// of cells, keys from the page's keyboard events, waits that give the browser
// back its thread (Asyncify), and commands that run programs linked into the
// page, in place, on this same platform.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"

class WebPlatform : public Platform {
 public:
  // A program linked into the page, run with its arguments; it ends through
  // Exit, which comes back to the command that started it.
  using Program =
      std::function<void(Platform& platform, const std::vector<std::string>& arguments)>;

  // Thrown by Exit: the program ended with this status.
  struct Ended {
    int status;
    std::string reason;
  };

  explicit WebPlatform(std::map<std::string, Program, std::less<>> programs);

  // Runs the program `name` with `arguments` for good: each time it ends,
  // the page says so and starts it again on a key or a tap.
  [[noreturn]] void RunPage(std::string_view name, const std::vector<std::string>& arguments = {});

  void Present(const TextScreen& screen, const CursorView& cursor) override;
  std::vector<Key> Wait(std::optional<double> timeout_seconds) override;
  // The page's size in cells as big as the 80 x 25 screen's there.
  std::optional<TerminalSize> Size() override;
  void ReportResizes() override { reports_resizes_ = true; }
  void ReadTab(bool reads) override;
  void ReadWheel(bool reads) override;
  void ScreenLanguage(std::string_view tag) override;
  LocalTime Now() override;
  double MonotonicSeconds() override;
  void Bell() override;
  // "program argument ...": a program of the page's table, or status 127.
  // The keys typed ahead are the program's: its first waits return them.
  CommandOutcome RunCommand(const std::string& command, std::vector<Key> typed_ahead) override;
  [[noreturn]] void Exit(int status, const TextScreen& screen, std::string_view reason) override;

 private:
  // The keys of the events the page has gathered since the last call.
  std::vector<Key> TakeKeys();

  std::map<std::string, Program, std::less<>> programs_;
  std::vector<std::uint32_t> cells_;
  // Keys handed to a program as typed ahead, not yet returned by a wait.
  std::vector<Key> typed_ahead_;
  double last_yield_ = 0.0;
  // Whether the running program lays its screen out for the page's size.
  bool reports_resizes_ = false;
};
