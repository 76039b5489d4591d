/*
 * Moves keys from the platform to the program through one buffer, and the screen model back to the
 * platform as frames. Accept files each arriving key, marking trap slots pending on the way; a
 * read then has AnswerTrappedPresses clear the front of the buffer until a key for the reader
 * stands there, and TakeKey removes it. A trapped press thus sets its slot pending on arrival and
 * shows its notice in reading order, but its handler waits for RunPendingTraps. Fatal errors
 * travel as exceptions up to RunRoutine, which shows them and ends the program.
 */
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

bool IsWheel(const Key& key) {
  return key.name == KeyName::WheelUp || key.name == KeyName::WheelDown;
}

}  // namespace

// start_rows_ is read from screen_, which works because the class declares screen_ before it:
// members are initialised in order of declaration, not of this list.
Console::Console(Platform& platform) : platform_(platform), start_rows_(screen_.Rows()) {}

void Console::FollowTerminalSize() {
  follows_size_ = true;
  platform_.ReportResizes();
  // The result is dropped, so this first fit puts no Resize key in the buffer.
  FitScreen();
}

// False both for an unknown size and for an unchanged one. The comparison comes after the clamp: a
// window going from 70 to 60 columns stays at 80 both times and counts as no change, so the screen
// is left alone.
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
      buffer_.push_back({key});
      continue;
    }
    const std::uint8_t flags = key.Flags();
    const std::uint8_t scan = key.Scan();
    bool trapped = false;
    int notice_slot = -1;
    // The search goes on after a match: two enabled slots with the same key both become pending,
    // but only the first with a notice answers the press.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      TrapSlot& slot = slots_[i];
      if (slot.defined && slot.enabled && slot.flags == flags && slot.scan == scan) {
        slot.pending = true;
        trapped = true;
        if (notice_slot < 0 && !slot.notice.empty()) notice_slot = static_cast<int>(i);
      }
    }
    if (!trapped) {
      buffer_.push_back({key});
    } else if (notice_slot >= 0) {
      buffer_.push_back({Key(), notice_slot});
    }
  }
  // Done after the loop, so several resizes in one batch give at most one Resize key, behind the
  // other keys of that batch.
  if (resized && follows_size_ && FitScreen()) buffer_.push_back({Key(KeyName::Resize)});
}

// Looks at the buffer alone and does not ask the platform, so a key counts only once Accept has
// filed it.
bool Console::KeyWaiting() const {
  return std::any_of(buffer_.begin(), buffer_.end(), [](const Buffered& entry) {
    return entry.notice_slot < 0 && !IsPasteMarker(entry.key);
  });
}

// On true the key is still at the front, for TakeKey to remove; false means the buffer has run
// empty.
bool Console::AnswerTrappedPresses(const CursorView& cursor) {
  while (!buffer_.empty()) {
    // A copy, because the entry is popped before its fields are used for the last time.
    const Buffered front = buffer_.front();
    if (front.notice_slot >= 0) {
      buffer_.pop_front();
      ShowNotice(front.notice_slot, cursor);
    } else if (IsPasteMarker(front.key)) {
      buffer_.pop_front();
      in_paste_ = front.key.name == KeyName::PasteStart;
      paste_refused_ = false;
    } else if (in_paste_ && !types_paste_ && front.key.name != KeyName::Resize) {
      // A paste where no line types it is no key: refused whole, with one bell.
      buffer_.pop_front();
      // A paste of 200 characters rings once: the flag stays set until the next paste marker is
      // taken.
      if (!paste_refused_) {
        Present(cursor);
        platform_.Bell();
      }
      paste_refused_ = true;
    } else if (IsWheel(front.key) && !reads_wheel_) {
      // A notch that came as the screen stopped reading the wheel.
      buffer_.pop_front();
    } else {
      return true;
    }
  }
  return false;
}

// Call it only after AnswerTrappedPresses returned true: it takes the front unchecked, and an
// empty buffer would be undefined behaviour.
Key Console::TakeKey() {
  WithdrawNotice();
  const Key key = buffer_.front().key;
  buffer_.pop_front();
  return key;
}

void Console::ShowNotice(int slot_index, const CursorView& cursor) {
  // An earlier notice goes first; otherwise its text would be saved as the covered row and later
  // put back as if it were the program's own.
  WithdrawNotice();
  const TrapSlot& slot = slots_[static_cast<std::size_t>(slot_index)];
  const int row = screen_.Rows();
  const int columns = screen_.Columns();
  CoveredRow covered{screen_.Rows(), columns, {}, slot_index};
  for (int column = 1; column <= columns; ++column) {
    covered.cells.push_back(screen_.At(row, column));
    const auto at = static_cast<std::size_t>(column - 1);
    // Blanks fill the rest of the row and a longer text is cut: on 80 columns, a notice of 30
    // bytes is followed by 50 blanks.
    const std::uint8_t ch =
        at < slot.notice.size() ? static_cast<std::uint8_t>(slot.notice[at]) : ' ';
    screen_.SetCell(row, column, Cell{ch, slot.notice_colors.Attr()});
  }
  covered_row_ = std::move(covered);
  // The notice shows before the bell sounds.
  Present(cursor);
  platform_.Bell();
}

// Does nothing without a notice, so callers need not check. It changes only the model; the old row
// shows at the next Present.
void Console::WithdrawNotice() {
  if (!covered_row_) return;
  const CoveredRow covered = std::move(*covered_row_);
  covered_row_.reset();
  // A screen of another size has no such row any more.
  if (covered.rows != screen_.Rows() || covered.columns != screen_.Columns()) return;
  for (int column = 1; column <= covered.columns; ++column) {
    screen_.SetCell(covered.rows, column, covered.cells[static_cast<std::size_t>(column - 1)]);
  }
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

void Console::PassOver(const std::deque<Buffered>& entries) {
  // The last marker decides. If a paste's start is dropped while its end has yet to come,
  // in_paste_ stays true and the remaining keys are still known as pasted.
  for (const Buffered& entry : entries) {
    if (IsPasteMarker(entry.key)) in_paste_ = entry.key.name == KeyName::PasteStart;
  }
  // The rest of a paste dropped unread rings no bell.
  paste_refused_ = true;
}

std::optional<Key> Console::PollKey() {
  if (buffer_.empty()) Accept(platform_.Wait(0.0));
  const CursorView cursor{screen_.CursorVisible(), screen_.Shape()};
  if (!AnswerTrappedPresses(cursor)) {
    // Only a poll that finds no key draws here, so a program reading a run of buffered keys does
    // not pay for a frame before each.
    Present(cursor);
    return std::nullopt;
  }
  return TakeKey();
}

Key Console::WaitKey(CursorShape shape) {
  return WaitKeyShowing(CursorView{true, shape});
}

Key Console::WaitKey() {
  return WaitKeyShowing(CursorView{screen_.CursorVisible(), screen_.Shape()});
}

Key Console::WaitKeyShowing(const CursorView& cursor) {
  // One batch may add nothing to the buffer, for instance a trapped press without a notice, so the
  // wait repeats until a key is there.
  while (!AnswerTrappedPresses(cursor)) {
    Present(cursor);
    Accept(platform_.Wait(std::nullopt));
  }
  return TakeKey();
}

void Console::DiscardKeys() {
  for (auto keys = platform_.Wait(0.0); !keys.empty(); keys = platform_.Wait(0.0)) {
    // Even keys to be dropped pass through Accept, so their traps still become pending.
    Accept(std::move(keys));
  }
  // Must come before the clear, which would lose the paste markers.
  PassOver(buffer_);
  buffer_.clear();
}

void Console::SetReadsTab(bool reads) {
  if (reads == reads_tab_) return;
  reads_tab_ = reads;
  platform_.ReadTab(reads);
}

void Console::SetReadsWheel(bool reads) {
  if (reads == reads_wheel_) return;
  reads_wheel_ = reads;
  platform_.ReadWheel(reads);
}

// Maps slot 15 to index 0 and slot 25 to index 10. Any other number raises a fatal error that
// names the routine in `where`.
Console::TrapSlot& Console::Slot(int slot, const char* where) {
  if (slot < kFirstTrapSlot || slot > kLastTrapSlot) RaiseFatalError(kIllegalFunctionCall, where);
  return slots_[static_cast<std::size_t>(slot - kFirstTrapSlot)];
}

void Console::TrapKey(int slot, std::string_view definition, const char* where) {
  auto& s = Slot(slot, where);
  if (definition.size() != 2) RaiseFatalError(kIllegalFunctionCall, where);
  // A definition is two bytes, flags then scan code, compared with those of each key. It does not
  // switch the slot on; that takes TrapSwitch::Enable.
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
  if (s.enabled) return;
  // Keeps the rule that a disabled slot is never pending, so enabling it later does not run its
  // handler for an old press.
  s.pending = false;
  // Its presses not yet answered go unanswered, its notice goes.
  const int index = slot - kFirstTrapSlot;
  std::erase_if(buffer_, [index](const Buffered& entry) { return entry.notice_slot == index; });
  if (covered_row_ && covered_row_->notice_slot == index) WithdrawNotice();
}

void Console::TrapNotice(int slot, std::string_view notice, ColorPair colors, const char* where) {
  auto& s = Slot(slot, where);
  // Converted to one byte per character, since ShowNotice gives each byte a cell.
  s.notice = Utf8ToCp437(notice);
  s.notice_colors = colors;
}

bool Console::TrapDefined(int slot) const {
  if (slot < kFirstTrapSlot || slot > kLastTrapSlot) return false;
  return slots_[static_cast<std::size_t>(slot - kFirstTrapSlot)].defined;
}

void Console::RunPendingTraps() {
  for (auto& slot : slots_) {
    if (slot.enabled && slot.pending) {
      // Cleared before the handler runs, so a press that arrives during it marks the slot again
      // and is not lost.
      slot.pending = false;
      if (slot.handler) slot.handler(*this);
    }
  }
}

float Console::SecondsSinceMidnight() {
  const LocalTime t = platform_.Now();
  // Summed in whole hundredths and divided once: 01:02:03.45 is 372345 hundredths, or 3723.45
  // seconds.
  const long hundredths = ((t.hour * 60L + t.minute) * 60L + t.second) * 100L + t.hundredths;
  return static_cast<float>(static_cast<long double>(hundredths) / 100.0L);
}

// Rounds to the nearest second and carries upwards: 23:59:59.50 becomes 00:00:00.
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
  // The limit counts code page 437 bytes, before the conversion to UTF-8 can lengthen the command.
  if (command.size() > kMaxCommandLength) RaiseFatalError(kIllegalFunctionCall, where);
  WithdrawNotice();
  Present();
  std::vector<Key> typed_ahead;
  // Starts from in_paste_, because the start marker of a paste already begun has left the buffer.
  bool pasted = in_paste_;
  for (const Buffered& entry : buffer_) {
    // A resize is no key press, ours alone; a trapped press was never a key;
    // a paste and the wheel's notches were ours alone.
    if (IsPasteMarker(entry.key)) {
      pasted = entry.key.name == KeyName::PasteStart;
    } else if (entry.notice_slot < 0 && entry.key.name != KeyName::Resize && !IsWheel(entry.key) &&
               !pasted) {
      typed_ahead.push_back(entry.key);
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
  if (follows_size_ && FitScreen()) buffer_.push_back({Key(KeyName::Resize)});
  return outcome;
}

void Console::EndProgram() {
  // A fixed-size program that ends with another number of rows gets back those the model began
  // with; one that follows the window keeps its size.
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
  // Keys typed before the error appeared must not answer the hint, or the program could end before
  // the message is read.
  DiscardKeys();
  WaitKey(screen_.Shape());
  screen_.NewLine();
  Present();
  platform_.Exit(status, screen_, reason);
  std::abort();
}

// Returns only when the routine ended normally, as FatalError never does. Exceptions of other
// types pass through.
void RunRoutine(Console& console, const std::function<void(Console&)>& routine) {
  try {
    routine(console);
  } catch (const FatalErrorRaised& error) {
    console.FatalError(error.what(), error.Routine());
  } catch (const std::bad_alloc&) {
    // This exception carries no routine name, so a question mark takes its place.
    console.FatalError(kOutOfMemory, "?");
  }
}

void RunProgram(Console& console, const std::function<void(Console&)>& main_routine) {
  RunRoutine(console, main_routine);
  console.EndProgram();
}
