#include "console/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "console/cp437.h"
#include "console/fatal_error.h"

namespace {

bool IsPasteMarker(const Key& key) {
  return key.name == KeyName::PasteStart || key.name == KeyName::PasteEnd;
}

}  // namespace

Console::Console(Platform& platform) : platform_(platform), start_rows_(screen_.Rows()) {}

void Console::FollowTerminalSize() {
  follows_size_ = true;
  platform_.ReportResizes();
  FitScreen();
}

bool Console::FitScreen() {
  const std::optional<TerminalSize> size = platform_.Size();
  if (!size) return false;
  const int columns = std::clamp(size->columns, TextScreen::kColumns, TextScreen::kMostFreeColumns);
  const int rows = std::clamp(size->rows, TextScreen::kFewestFreeRows, TextScreen::kMostFreeRows);
  if (columns == screen_.Columns() && rows == screen_.Rows()) return false;
  screen_.SetFreeSize(columns, rows);
  return true;
}

void Console::Accept(std::vector<Key> keys) {
  bool resized = false;
  for (const Key& key : keys) {
    // A resize is no key press: traps never see it, and only a program that
    // follows the window's size hears of it, once per new size.
    if (key.name == KeyName::Resize) {
      resized = true;
      continue;
    }
    // The paste markers are no key presses either; the pasted keys between
    // them meet the traps as typed ones do.
    if (IsPasteMarker(key)) {
      buffer_.push_back(key);
      continue;
    }
    const std::uint8_t flags = key.Flags();
    const std::uint8_t scan = key.Scan();
    bool trapped = false;
    for (auto& slot : slots_) {
      if (slot.defined && slot.enabled && slot.flags == flags && slot.scan == scan) {
        slot.pending = true;
        trapped = true;
      }
    }
    if (!trapped) buffer_.push_back(key);
  }
  if (resized && follows_size_ && FitScreen()) buffer_.push_back(Key(KeyName::Resize));
}

void Console::Present(const CursorView& cursor) {
  // Nothing to show that is not shown already: no work at all.
  if (presented_ && presented_->changes == screen_.Changes() && presented_->cursor == cursor &&
      !platform_.RepaintDue()) {
    return;
  }
  platform_.Present(screen_, cursor);
  presented_ = Presented{screen_.Changes(), cursor};
}

void Console::Present() {
  Present(CursorView{screen_.CursorVisible(), screen_.Shape()});
}

std::optional<Key> Console::TakeKey() {
  while (!buffer_.empty()) {
    const Key key = buffer_.front();
    buffer_.pop_front();
    if (IsPasteMarker(key)) {
      in_paste_ = key.name == KeyName::PasteStart;
      paste_refused_ = false;
      continue;
    }
    if (in_paste_ && !types_paste_ && key.name != KeyName::Resize) {
      if (!paste_refused_) Beep();
      paste_refused_ = true;
      continue;
    }
    return key;
  }
  return std::nullopt;
}

void Console::PassOver(const std::deque<Key>& keys) {
  for (const Key& key : keys) {
    if (IsPasteMarker(key)) in_paste_ = key.name == KeyName::PasteStart;
  }
  // The rest of a paste dropped unread rings no bell.
  paste_refused_ = true;
}

std::optional<Key> Console::PollKey() {
  std::optional<Key> key = TakeKey();
  if (!key) {
    Accept(platform_.Wait(0.0));
    key = TakeKey();
  }
  if (!key) Present();
  return key;
}

Key Console::WaitKey(CursorShape shape) {
  return WaitKeyShowing(CursorView{true, shape});
}

Key Console::WaitKey() {
  return WaitKeyShowing(CursorView{screen_.CursorVisible(), screen_.Shape()});
}

Key Console::WaitKeyShowing(const CursorView& cursor) {
  for (;;) {
    if (std::optional<Key> key = TakeKey()) return *key;
    Present(cursor);
    Accept(platform_.Wait(std::nullopt));
  }
}

void Console::DiscardKeys() {
  for (auto keys = platform_.Wait(0.0); !keys.empty(); keys = platform_.Wait(0.0)) {
    Accept(std::move(keys));
  }
  PassOver(buffer_);
  buffer_.clear();
}

void Console::SetReadsTab(bool reads) {
  if (reads == reads_tab_) return;
  reads_tab_ = reads;
  platform_.ReadTab(reads);
}

Console::TrapSlot& Console::Slot(int slot, const char* where) {
  if (slot < kFirstTrapSlot || slot > kLastTrapSlot) RaiseFatalError(kIllegalFunctionCall, where);
  return slots_[static_cast<std::size_t>(slot - kFirstTrapSlot)];
}

void Console::TrapKey(int slot, std::string_view definition, const char* where) {
  auto& s = Slot(slot, where);
  if (definition.size() != 2) RaiseFatalError(kIllegalFunctionCall, where);
  s.defined = true;
  s.flags = static_cast<std::uint8_t>(definition[0]);
  s.scan = static_cast<std::uint8_t>(definition[1]);
}

void Console::TrapKey(int slot, TrapHandler handler, const char* where) {
  Slot(slot, where).handler = std::move(handler);
}

void Console::TrapKey(int slot, TrapSwitch state, const char* where) {
  auto& s = Slot(slot, where);
  s.enabled = state == TrapSwitch::Enable;
  if (!s.enabled) s.pending = false;
}

bool Console::TrapDefined(int slot) const {
  if (slot < kFirstTrapSlot || slot > kLastTrapSlot) return false;
  return slots_[static_cast<std::size_t>(slot - kFirstTrapSlot)].defined;
}

void Console::RunPendingTraps() {
  for (auto& slot : slots_) {
    if (slot.enabled && slot.pending) {
      slot.pending = false;
      if (slot.handler) slot.handler(*this);
    }
  }
}

float Console::SecondsSinceMidnight() {
  const LocalTime t = platform_.Now();
  const long hundredths = ((t.hour * 60L + t.minute) * 60L + t.second) * 100L + t.hundredths;
  return static_cast<float>(static_cast<long double>(hundredths) / 100.0L);
}

std::string Console::TimeText() {
  LocalTime t = platform_.Now();
  if (t.hundredths >= 50 && ++t.second == 60) {
    t.second = 0;
    if (++t.minute == 60) {
      t.minute = 0;
      if (++t.hour == 24) t.hour = 0;
    }
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

void Console::Sleep(double seconds) {
  Present();
  Accept(platform_.Wait(seconds));
}

CommandOutcome Console::RunCommand(std::string_view command, const char* where) {
  if (command.size() > kMaxCommandLength) RaiseFatalError(kIllegalFunctionCall, where);
  Present();
  std::vector<Key> typed_ahead;
  bool pasted = in_paste_;
  for (const Key& key : buffer_) {
    if (IsPasteMarker(key)) {
      pasted = key.name == KeyName::PasteStart;
    } else if (key.name != KeyName::Resize && !pasted) {
      typed_ahead.push_back(key);  // a resize is no key press, and a paste was ours alone
    }
  }
  buffer_.clear();
  // What the command reads is its own; a paste's end it takes with it.
  in_paste_ = false;
  CommandOutcome outcome = platform_.RunCommand(Cp437ToUtf8(command), std::move(typed_ahead));
  presented_.reset();
  if (outcome.cursor) {
    screen_.PlaceCursor(outcome.cursor->first, outcome.cursor->second);
    if (screen_.RawRow() == screen_.Rows()) screen_.NewLine();
  }
  // The window may have changed size while the command ran.
  if (follows_size_ && FitScreen()) buffer_.push_back(Key(KeyName::Resize));
  return outcome;
}

void Console::EndProgram() {
  if (!follows_size_ && screen_.Rows() != start_rows_) {
    screen_.SetScreenSize(TextScreen::kColumns, start_rows_);
  }
  Present();
  platform_.Exit(0, screen_, {});
  std::abort();  // a platform's Exit never returns
}

void Console::FatalError(std::string_view text, std::string_view routine) {
  const std::string line = std::string(text) + " in " + std::string(routine);
  screen_.NewLine();
  screen_.PrintText(line, PrintEnd::NewLine);
  EndAfterErrorLine(1, line);
}

void Console::EndAfterErrorLine(int status, std::string_view reason) {
  screen_.NewLine();
  screen_.PrintText(end_hint_, PrintEnd::Stay);
  DiscardKeys();
  WaitKey(screen_.Shape());
  screen_.NewLine();
  Present();
  platform_.Exit(status, screen_, reason);
  std::abort();
}

void RunRoutine(Console& console, const std::function<void(Console&)>& routine) {
  try {
    routine(console);
  } catch (const FatalErrorRaised& error) {
    console.FatalError(error.what(), error.Routine());
  } catch (const std::bad_alloc&) {
    console.FatalError(kOutOfMemory, "?");
  }
}

void RunProgram(Console& console, const std::function<void(Console&)>& main_routine) {
  RunRoutine(console, main_routine);
  console.EndProgram();
}
