#include "console/terminal/terminal_platform.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "console/terminal/command_process.h"
#include "console/terminal/terminal_guard.h"
#include "console/terminal/terminal_modes.h"
#include "console/terminal/typed_ahead_keys.h"

namespace {

// Origin mode off (DECOM) and the scroll region the whole screen (DECSTBM):
// a command may leave either set.
constexpr std::string_view kRegionReset = "\x1b[?6l\x1b[r";

// Frames closer together than this go out as one (a display's refresh).
constexpr double kFrameInterval = 1.0 / 60;
// A poll that finds nothing asks the terminal again only after this long,
// so a progress bar's thousand polls cost no thousand system calls.
constexpr double kInputCheckInterval = 0.0001;

// How long the start waits for the terminal's answers about its cursor; a
// later answer still counts.
constexpr double kCursorAnswersSeconds = 0.1;
// How long the answer to a cursor position request may take.
constexpr double kCursorReportSeconds = 0.2;
// A terminal that does not tell its size is taken to fit the largest screen.
constexpr TerminalSize kUnknownSize{50, TextScreen::kColumns};

std::string TermProblem(const char* term) {
  if (term == nullptr || *term == '\0') return "TERM is not set";
  if (std::strcmp(term, "dumb") == 0) return "TERM=dumb";
  return {};
}

// A command line's words: the program's name, then its arguments.
std::vector<std::string> CommandWords(std::string_view command) {
  std::vector<std::string> words;
  constexpr std::string_view kBlanks = " \t";
  for (std::size_t at = command.find_first_not_of(kBlanks); at != std::string_view::npos;) {
    const std::size_t end = std::min(command.find_first_of(kBlanks, at), command.size());
    words.emplace_back(command.substr(at, end - at));
    at = command.find_first_not_of(kBlanks, end);
  }
  return words;
}

// The program a command names in `folder`: a bare name only, so that no
// command reaches outside it.
std::optional<std::string> ProgramPath(const std::optional<std::string>& folder,
                                       const std::vector<std::string>& words) {
  if (!folder || words.empty()) return std::nullopt;
  const std::string& name = words.front();
  if (name.find('/') != std::string::npos || name == "." || name == "..") return std::nullopt;
  return *folder + "/" + name;
}

// Whether `path` is a regular file this process may execute.
bool Runnable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Where the shell's prompt goes when the program ends as a signal ends it:
// below the screen, or at the top of a terminal whose notice is erased.
std::string BelowScreen(const TextScreen& screen, bool notice) {
  if (notice) return "\x1b[H\x1b[2J";
  return "\x1b[" + std::to_string(screen.Rows()) + ";1H\r\n";
}

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

std::unique_ptr<TerminalPlatform> TerminalPlatform::Open(std::string* error, TerminalTexts texts,
                                                         ScreenUse use) {
  const int in_fd = STDIN_FILENO;
  const int out_fd = STDOUT_FILENO;
  if (!isatty(in_fd) || !isatty(out_fd)) {
    *error = "standard input and output must be a terminal";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  if (const std::string problem = TermProblem(term); !problem.empty()) {
    *error = "the terminal cannot show a full screen (" + problem + ")";
    return nullptr;
  }
  // A background job would be stopped by SIGTTOU at its first mode change.
  if (tcgetpgrp(in_fd) != getpgrp()) {
    *error = "must run in the foreground of its terminal";
    return nullptr;
  }
  termios original{};
  if (tcgetattr(in_fd, &original) != 0) {
    *error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    return nullptr;
  }
  const CursorDialect dialect = CursorDialectFor(term);
  const TerminalCapabilities caps = CapabilitiesFor(term, ProcessTerminalEnvironment());
  const UnansweredCursor unanswered = UnansweredCursorFor(term);
  const std::string leave =
      LeaveSequence(dialect, caps.cursor_colour, GivenBack({}, unanswered)) + ScreenModesOff(use);
  if (!GuardTerminal(in_fd, out_fd, original, leave, error)) return nullptr;
  if (use == ScreenUse::Alternate) NoteAlternateScreen();
  tzset();

  std::unique_ptr<TerminalPlatform> platform(new TerminalPlatform(
      in_fd, out_fd, original, dialect, caps, std::move(texts), use, unanswered));
  if (!platform->raw_) {
    *error = "cannot switch the terminal to raw mode";
    return nullptr;  // the destructor puts back what was changed
  }
  // Keys the program that started this one had read for it. Taken out of
  // the environment, so that no command of this program gets them again.
  if (const char* typed_ahead = std::getenv(kTypedAheadVariable)) {
    platform->held_ = TypedAheadKeys(typed_ahead);
    unsetenv(kTypedAheadVariable);
  }
  platform->AskForTheCursor();
  return platform;
}

TerminalPlatform::TerminalPlatform(int in_fd, int out_fd, const termios& original,
                                   CursorDialect dialect, TerminalCapabilities caps,
                                   TerminalTexts texts, ScreenUse use, UnansweredCursor unanswered)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      original_(original),
      screen_use_(use),
      painter_(dialect, caps, std::move(texts), unanswered.colour_reset),
      dialect_(dialect),
      cursor_colour_(caps.cursor_colour),
      unanswered_(unanswered) {
  EnterRawMode();
  ReadSize();
}

TerminalPlatform::~TerminalPlatform() {
  RestoreTerminal();
}

void TerminalPlatform::EnterRawMode() {
  NoteRawMode();  // a change that went only half through is undone as well
  raw_ = SetRawMode(in_fd_, original_);
  if (raw_) WriteAll(EnterSequence() + ScreenModesOn(screen_use_, reads_wheel_));
}

void TerminalPlatform::ReadWheel(bool reads) {
  if (reads == reads_wheel_) return;
  reads_wheel_ = reads;
  // Out of raw mode (a command runs) the modes follow when it is entered again.
  if (raw_) WriteAll(WheelReports(reads));
}

void TerminalPlatform::AskForTheCursor() {
  // The Linux console would print both questions as text.
  const std::string queries = CursorQueries(dialect_ == CursorDialect::Decscusr, cursor_colour_);
  if (queries.empty()) return;
  replies_.emplace();
  // Asked before the first frame sets a cursor colour: the terminal answers
  // in order, so even a late answer tells the colour it had before.
  WriteAll(queries);
  const double deadline = MonotonicSeconds() + kCursorAnswersSeconds;
  std::vector<Key> keys;
  while (replies_ && MonotonicSeconds() < deadline) Pump(deadline, keys);
  for (Key& key : keys) held_.push_back(std::move(key));
}

void TerminalPlatform::Decode(std::string_view bytes, std::vector<Key>& keys) {
  const auto append = [&keys](std::vector<Key> more) {
    for (Key& key : more) keys.push_back(std::move(key));
  };
  if (!replies_) {
    append(decoder_.Feed(bytes));
    return;
  }
  const CursorAnswers before = replies_->Answers();
  const std::string rest = replies_->Feed(bytes);
  if (const CursorAnswers& answers = replies_->Answers(); answers != before) {
    NoteLeaveSequence(LeaveSequence(dialect_, cursor_colour_, GivenBack(answers, unanswered_)) +
                      ScreenModesOff(screen_use_));
    if (answers.colour) painter_.FollowCellColours();
  }
  // After the fence every answer is in: the bytes go straight to the keys.
  if (replies_->Fenced()) replies_.reset();
  append(decoder_.Feed(rest));
}

std::optional<double> TerminalPlatform::PendingTimeout() const {
  if (replies_ && replies_->PendingTimeout()) return replies_->PendingTimeout();
  return decoder_.PendingTimeout();
}

void TerminalPlatform::ReadSize() {
  winsize ws{};
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    size_ = {ws.ws_row, ws.ws_col};
  } else {
    size_ = kUnknownSize;
  }
}

bool TerminalPlatform::TakeSignalEvents(bool pipe_readable) {
  const TerminalEvents events = TakeTerminalEvents(pipe_readable);
  if (!events.resized && !events.continued) return false;
  // After a stop the shell had the terminal; whatever it shows now is unknown.
  if (events.continued) EnterRawMode();
  ReadSize();
  painter_.Invalidate();
  resize_due_ = reports_resizes_;
  return true;
}

void TerminalPlatform::TakeResize(std::vector<Key>& keys) {
  if (!resize_due_) return;
  resize_due_ = false;
  keys.emplace_back(KeyName::Resize);
}

std::optional<TerminalSize> TerminalPlatform::Size() {
  TakeSignalEvents();
  return size_;
}

void TerminalPlatform::Paint() {
  painted_at_ = MonotonicSeconds();
  frame_due_ = false;
  NoteScreenRows(screen_->Rows());
  const Window window = viewport_.Place(*screen_, cursor_, size_);
  // The model is always the console's, so its change count tells which rows
  // changed since the last frame.
  const std::string frame = painter_.Frame(*screen_, cursor_, size_, window, painted_changes_);
  painted_changes_ = screen_->Changes();
  painted_window_ = window;
  // Told before the frame goes out: a signal that comes once the terminal
  // shows it must find how to take its marker off.
  NoteNoticeShown(painter_.ShowsNotice());
  NoteMarkerErase(painter_.ShowsNotice() ? std::string() : painter_.MarkerErase(*screen_, window));
  WriteAll(frame);
}

void TerminalPlatform::Present(const TextScreen& screen, const CursorView& cursor) {
  if (screen_ != &screen) painted_changes_.reset();
  screen_ = &screen;
  cursor_ = cursor;
  TakeSignalEvents();
  // A long calculation presents at every step of its progress bar; frames
  // closer together than a display refresh go out as one. The frame put
  // off goes out at the next wait, bell or command, or once its time came.
  if (painted_at_ && MonotonicSeconds() - *painted_at_ < kFrameInterval &&
      !painter_.Invalidated()) {
    frame_due_ = true;
    return;
  }
  Paint();
}

void TerminalPlatform::PaintDueFrame() {
  if (frame_due_ && screen_) Paint();
}

bool TerminalPlatform::RepaintDue() {
  TakeSignalEvents();
  // A key that was no panning key brought the window back to rest.
  return frame_due_ || painter_.Invalidated() || viewport_.Last() != painted_window_;
}

bool TerminalPlatform::InputWaiting() const {
  int count = 0;
  // On an error (a terminal hung up) the poll that follows finds out why.
  return ioctl(in_fd_, FIONREAD, &count) != 0 || count > 0;
}

void TerminalPlatform::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(out_fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{out_fd_, POLLOUT, 0};  // someone else made the terminal non-blocking
      if (poll(&out, 1, -1) < 0 && errno != EINTR) Fail("cannot wait for the terminal");
    } else {
      EndAsSignal(SIGHUP);  // the terminal is gone
    }
  }
}

void TerminalPlatform::Fail(const char* what) {
  const std::string reason = std::string(what) + ": " + std::strerror(errno);
  raw_ = false;
  RestoreTerminalCutShort();
  if (report_failure_) {
    report_failure_(reason);
  } else {
    std::fprintf(stderr, "%s\n", reason.c_str());
  }
  std::exit(1);
}

void TerminalPlatform::Pump(std::optional<double> until, std::vector<Key>& keys) {
  const auto append = [&keys](std::vector<Key> more) {
    for (Key& key : more) keys.push_back(std::move(key));
  };
  std::optional<double> wake = until;
  std::optional<double> expiry;
  if (const std::optional<double> pending = PendingTimeout()) {
    expiry = last_input_at_ + *pending;
    wake = wake ? std::min(*wake, *expiry) : *expiry;
  }
  int timeout_ms = -1;
  if (wake) {
    // Rounded up, so the wait never ends just short of its mark and spins.
    const double ms = std::ceil(std::max(0.0, *wake - MonotonicSeconds()) * 1000.0);
    timeout_ms = static_cast<int>(std::min(ms, static_cast<double>(INT_MAX)));
  }

  pollfd fds[2] = {{in_fd_, POLLIN, 0}, {SignalEventFd(), POLLIN, 0}};
  const int ready = poll(fds, 2, timeout_ms);
  // Anything but a signal would fail again at once: the wait would spin.
  if (ready < 0 && errno != EINTR) Fail("cannot wait for the terminal");
  if (ready < 0 || fds[1].revents != 0) {
    // A signal: a resize or a continue repaints at once, also while waiting
    // for a key, unless the program lays itself out anew for it.
    if (TakeSignalEvents(ready > 0) && screen_ && !reports_resizes_) Paint();
    TakeResize(keys);
  }
  if (ready > 0 && (fds[0].revents & POLLIN) != 0) {
    char buffer[4096];
    const ssize_t n = read(in_fd_, buffer, sizeof buffer);
    if (n > 0) {
      last_input_at_ = MonotonicSeconds();
      Decode(std::string_view(buffer, static_cast<std::size_t>(n)), keys);
      return;
    }
    if (n == 0 || errno == EIO) EndAsSignal(SIGHUP);  // the terminal was closed
    return;
  }
  if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) EndAsSignal(SIGHUP);
  // Nothing more came for what the decoder keeps: it resolves it (a lone ESC
  // is the Esc key). What looked like the start of an answer was keys.
  if (expiry && MonotonicSeconds() >= *expiry) {
    if (replies_ && replies_->PendingTimeout()) {
      append(decoder_.Feed(replies_->Timeout()));
    } else {
      append(decoder_.Timeout());
    }
  }
}

std::vector<Key> TerminalPlatform::Wait(std::optional<double> timeout_seconds) {
  std::vector<Key> keys = std::move(held_);
  held_.clear();
  if (!keys.empty()) {
    PaintDueFrame();
    return keys;
  }
  // A poll that finds nothing, as the progress bar's do at every update: the
  // terminal's input count and the signal flags tell so without a poll,
  // which costs the terminal driver far more.
  if (timeout_seconds && *timeout_seconds <= 0 && !PendingTimeout()) {
    // Asked at most every kInputCheckInterval: a key still shows within it.
    const double now = MonotonicSeconds();
    const bool checked_just_now = now - input_checked_at_ < kInputCheckInterval;
    if (checked_just_now || !InputWaiting()) {
      if (!checked_just_now) input_checked_at_ = now;
      if (TakeSignalEvents() && screen_ && !reports_resizes_) {
        Paint();
      } else if (frame_due_ && now - painted_at_.value_or(0) >= kFrameInterval) {
        PaintDueFrame();
      }
      TakeResize(keys);
      return keys;
    }
  }
  TakeResize(keys);
  if (!keys.empty()) return keys;
  PaintDueFrame();
  std::optional<double> until;
  if (timeout_seconds) until = MonotonicSeconds() + std::max(0.0, *timeout_seconds);
  do {
    std::vector<Key> arrived;
    Pump(until, arrived);
    bool panned = false;
    for (Key& key : viewport_.Sort(std::move(arrived), panned)) keys.push_back(std::move(key));
    if (panned && screen_) Paint();
  } while (keys.empty() && (!until || MonotonicSeconds() < *until));
  return keys;
}

LocalTime TerminalPlatform::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          local.tm_sec,
          static_cast<int>(now.tv_nsec / 10'000'000)};
}

double TerminalPlatform::MonotonicSeconds() {
  return Seconds(CLOCK_MONOTONIC);
}

void TerminalPlatform::Bell() {
  PaintDueFrame();  // what the bell belongs to shows first
  WriteAll("\a");
}

CommandOutcome TerminalPlatform::RunCommand(const std::string& command,
                                            std::vector<Key> typed_ahead) {
  PaintDueFrame();
  CommandOutcome outcome;
  const std::vector<std::string> words = CommandWords(command);
  const std::optional<std::string> path = ProgramPath(command_folder_, words);
  // Told before the terminal changes hands; exec would say so too.
  if (!path || !Runnable(*path)) {
    outcome.status = CommandOutcome::Status::NotFound;
    return outcome;
  }
  // The command writes where the model's cursor stands; while the notice
  // shows, below it, so that it stays whole.
  if (raw_ && painter_.ShowsNotice()) {
    WriteAll(painter_.BelowNotice());
  } else if (screen_ && raw_) {
    WriteAll(MoveToModelCursor(*screen_, viewport_.Last().top));
  }
  // Keys typed ahead are the command's: those read already (and any held
  // since the last command) first, then what the terminal still queues.
  for (Key& key : held_) typed_ahead.push_back(std::move(key));
  held_.clear();
  std::vector<std::string> environment;
  if (!typed_ahead.empty()) {
    environment.push_back(std::string(kTypedAheadVariable) + "=" + TypedAheadText(typed_ahead));
  }
  RestoreTerminal(TCSADRAIN);
  raw_ = false;
  CommandEnding ending;
  const ProgramRun run = RunProgramAndWait(*path, words, in_fd_, &ending, environment);
  if (ending.signal != 0) {
    // A command that had to be killed could not put the terminal back itself.
    if (ending.killed) {
      NoteRawMode();
    } else if (screen_use_ == ScreenUse::Normal && screen_) {
      // A command that gave its alternate screen back shows this program's
      // screen again: the shell's prompt goes below it.
      WriteAll(BelowScreen(*screen_, painter_.ShowsNotice()));
    }
    EndAsSignal(ending.signal);
  }
  if (run.status != ProgramRun::Status::Ran) {
    // Nothing ran: the screen is as it was, though the restore reset the pen
    // and showed the cursor.
    EnterRawMode();
    painter_.Invalidate();
    outcome.status = run.status == ProgramRun::Status::NotFound
                         ? CommandOutcome::Status::NotFound
                         : CommandOutcome::Status::NotStarted;
    outcome.reason = std::strerror(run.error);
    return outcome;
  }
  outcome.exit_status = run.exit_status;

  EnterRawMode();
  ReadSize();
  painter_.Invalidate();  // the command painted over the screen

  // Where the command left the cursor; keys typed meanwhile wait for the next Wait.
  decoder_.ExpectCursorReport();
  WriteAll("\x1b[6n");
  const double deadline = MonotonicSeconds() + kCursorReportSeconds;
  std::vector<Key> keys;
  while (!(outcome.cursor = decoder_.TakeCursorReport()) && MonotonicSeconds() < deadline) {
    Pump(deadline, keys);
  }
  // The report counts terminal rows; the window's first row is model row `top`.
  if (outcome.cursor) outcome.cursor->first += viewport_.Last().top - 1;
  decoder_.StopExpectingCursorReport();
  for (Key& key : keys) held_.push_back(std::move(key));
  // Only now: both move the cursor home, and the report had to see where it was.
  WriteAll(kRegionReset);
  return outcome;
}

void TerminalPlatform::Exit(int status, const TextScreen& screen, std::string_view reason) {
  const bool notice = painter_.ShowsNotice();
  if (raw_) {
    Window window = viewport_.Last();
    std::string out;
    if (!notice) {
      // The marker belongs to the running program; the screen left behind has none.
      window.marked = false;
      out = painter_.Frame(screen, cursor_, size_, window);
    }
    WriteAll(out + painter_.Leave(screen, window.top));
  }
  RestoreTerminal();
  // The notice hid the model, and with it why the program ends; so did
  // leaving the alternate screen. Written in the terminal's own modes, so a
  // long line wraps.
  if ((notice || screen_use_ == ScreenUse::Alternate) && !reason.empty()) {
    WriteAll(reason);
    WriteAll("\n");
  }
  std::exit(status);
}
