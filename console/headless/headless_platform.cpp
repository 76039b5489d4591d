/*
 * Replays scripted input to the program under a virtual clock and records what the program does in
 * return. The script methods append arrivals to one queue, Wait looks at its front alone, and
 * Deliver takes that arrival off and turns it into keys. Time moves only inside Wait, and Now adds
 * it to the start time. An arrival that is not due yet holds back those behind it, so timed keys
 * must be scripted in the order they fall due.
 */
#include "console/headless/headless_platform.h"

#include <chrono>
#include <cmath>

#include "console/utf8.h"

HeadlessPlatform::HeadlessPlatform(LocalTime start) : start_(start) {}

HeadlessPlatform& HeadlessPlatform::Type(std::string_view utf8) {
  // As a terminal reads typed text: ASCII codes as their keys (\r is Enter),
  // every other character as its glyph or as one without a cell.
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char c = DecodeUtf8(utf8, at);
    at += c.length;
    // Main instead of Typed's default Unmapped, so that ASCII characters get the scan codes and
    // flags that traps match.
    if (c.code_point) Press(Key::Typed(*c.code_point, Key::Block::Main));
  }
  return *this;
}

HeadlessPlatform& HeadlessPlatform::Press(Key key) {
  script_.push_back(Arrival{{key}, {}, std::nullopt, std::nullopt, std::nullopt});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::Bytes(std::string_view raw) {
  // Kept raw until delivery. Deliver ends whatever the decoder still holds, so an escape sequence
  // or a paste must lie whole within one call.
  script_.push_back(Arrival{{}, std::string(raw), std::nullopt, std::nullopt, std::nullopt});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::KeyAtPoll(int poll, Key key) {
  Press(key);
  script_.back().at_poll = poll;
  return *this;
}

HeadlessPlatform& HeadlessPlatform::KeyAt(double seconds_from_start, Key key) {
  // Press appends the arrival, so back() is the one to stamp with its time.
  Press(key);
  script_.back().due_us = std::llround(seconds_from_start * 1e6);
  return *this;
}

HeadlessPlatform& HeadlessPlatform::SetSize(TerminalSize size) {
  size_ = size;
  return *this;
}

HeadlessPlatform& HeadlessPlatform::Resize(TerminalSize size) {
  script_.push_back(Arrival{{}, {}, std::nullopt, std::nullopt, size});
  return *this;
}

void HeadlessPlatform::Present(const TextScreen& screen, const CursorView& cursor) {
  ++presents_;
  last_frame_ = screen;
  last_cursor_ = cursor;
}

std::vector<Key> HeadlessPlatform::Deliver() {
  Arrival arrival = std::move(script_.front());
  script_.pop_front();
  dry_waited_ = 0.0;
  if (arrival.resize) {
    // The size changes even if the program never asked for resizes; the wait then returns with no
    // keys.
    size_ = *arrival.resize;
    if (reports_resizes_) return {Key(KeyName::Resize)};
  }
  if (arrival.raw.empty()) return arrival.keys;
  std::vector<Key> keys = decoder_.Feed(arrival.raw);
  if (decoder_.PendingTimeout()) {  // nothing more follows these bytes
    for (const Key& key : decoder_.Timeout()) keys.push_back(key);
  }
  return keys;
}

std::vector<Key> HeadlessPlatform::Wait(std::optional<double> timeout_seconds) {
  const bool blocking = !timeout_seconds;
  const long long timeout_us = blocking ? 0 : std::llround(*timeout_seconds * 1e6);
  const bool poll = !blocking && timeout_us == 0;
  // Counted before the script is looked at, so a key set for poll 3 comes with the third poll
  // itself.
  if (poll) ++polls_;
  if (blocking) tab_at_waits_.push_back(reads_tab_);
  if (blocking) wheel_at_waits_.push_back(reads_wheel_);
  if (!script_.empty()) {
    const auto& next = script_.front();
    if (next.at_poll) {
      if (blocking || *next.at_poll <= polls_) return Deliver();
    } else if (!next.due_us) {
      // An ordinary arrival does not cut a timed pause short: the pause runs its full length and
      // the key stays queued.
      if (blocking || poll) return Deliver();
    } else if (blocking || *next.due_us <= elapsed_us_ + timeout_us) {
      // The clock jumps to the key's time, never back. At 0.5 s a wait of 1 s for a key due at 1.2
      // s ends at 1.2 s; a key due at 0.3 s leaves the clock alone.
      if (*next.due_us > elapsed_us_) elapsed_us_ = *next.due_us;
      return Deliver();
    }
    Advance(poll ? kEmptyPollMicroseconds : timeout_us);
    return {};
  }
  if (blocking) throw ScriptExhausted();
  // An empty poll costs a little virtual time too, so a loop that computes
  // and polls ends once the script has run dry.
  const long long cost_us = poll ? kEmptyPollMicroseconds : timeout_us;
  dry_waited_ += static_cast<double>(cost_us) / 1e6;
  // Pausing for exactly the limit still passes: with 1.0 s, one pause of 1 s returns and the next
  // poll throws.
  if (dry_waited_ > dry_limit_) throw ScriptExhausted();
  Advance(cost_us);
  return {};
}

LocalTime HeadlessPlatform::Now() {
  using namespace std::chrono;
  const sys_days start_day =
      year_month_day{year{start_.year}, month{static_cast<unsigned>(start_.month)},
                     day{static_cast<unsigned>(start_.day)}};
  const long long start_hundredths =
      ((start_.hour * 60LL + start_.minute) * 60LL + start_.second) * 100LL + start_.hundredths;
  // Starting at 23:59:59.50 with 0.7 s elapsed gives 8639950 + 70 = 8640020 hundredths: one day
  // and 20 over, so 00:00:00.20 on the next date.
  const long long total = start_hundredths + elapsed_us_ / 10000;
  const long long per_day = 24LL * 3600 * 100;
  const year_month_day date{start_day + days{total / per_day}};
  const long long in_day = total % per_day;
  LocalTime now;
  now.year = static_cast<int>(date.year());
  now.month = static_cast<int>(static_cast<unsigned>(date.month()));
  now.day = static_cast<int>(static_cast<unsigned>(date.day()));
  now.hour = static_cast<int>(in_day / 360000);
  now.minute = static_cast<int>(in_day / 6000 % 60);
  now.second = static_cast<int>(in_day / 100 % 60);
  now.hundredths = static_cast<int>(in_day % 100);
  return now;
}

CommandOutcome HeadlessPlatform::RunCommand(const std::string& command,
                                            std::vector<Key> typed_ahead) {
  commands_.push_back(command);
  typed_ahead_.push_back(std::move(typed_ahead));
  // A command run before the first Present adds no screen, so this list can be shorter than
  // commands_ and its indexes then differ.
  if (last_frame_) screens_at_commands_.push_back(*last_frame_);
  return command_outcome_;
}

void HeadlessPlatform::Exit(int status, const TextScreen&, std::string_view reason) {
  // Unwinds to the test instead of ending the process. ProgramEnded has no base class, so a
  // handler for std::exception does not catch it.
  throw ProgramEnded{status, std::string(reason)};
}
