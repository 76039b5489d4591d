/*
 * Keeps the view as one number, the rows below it, counted from the newest row. At 0 the view
 * therefore follows new rows without any update. Fit stores the position cut to what rows and room
 * allow, while Move changes it by a key and tells whether it did.
 */
#include "helpers/calcul/transcript_scroll.h"

#include <algorithm>

namespace {

// ↕ and ▼ in code page 437.
constexpr char kUpAndDown = 18;
constexpr char kDown = 31;

std::size_t MostBack(std::size_t rows, std::size_t room) {
  return rows > room ? rows - room : 0;
}

}  // namespace

TranscriptScroll::Window TranscriptScroll::Fit(std::size_t rows, std::size_t room) {
  back_ = std::min(back_, MostBack(rows, room));
  const std::size_t count = std::min(rows, room);
  // 100 rows, room for 20 and 30 back give a window from row 50 on.
  return {rows - back_ - count, count};
}

bool TranscriptScroll::Move(const Key& key, std::size_t rows, std::size_t room) {
  const Key plain = key.Unshifted();
  const std::size_t page = std::max<std::size_t>(room, 2) - 1;
  // Cut first, so that a position left too far back by a resize does not count as a move.
  const std::size_t before = std::min(back_, MostBack(rows, room));
  std::size_t after = before;
  if (plain == KeyName::PageUp) {
    after = before + page;
  } else if (plain == KeyName::PageDown) {
    // The position is unsigned, so no more than what is left may be taken off.
    after = before - std::min(before, page);
  } else if (plain == KeyName::WheelUp) {
    after = before + kWheelRows;
  } else if (plain == KeyName::WheelDown) {
    after = before - std::min(before, kWheelRows);
  }
  back_ = std::min(after, MostBack(rows, room));
  return back_ != before;
}

bool TranscriptScroll::IsScrollKey(const Key& key) {
  const Key plain = key.Unshifted();
  return plain == KeyName::PageUp || plain == KeyName::PageDown || plain == KeyName::WheelUp ||
         plain == KeyName::WheelDown;
}

std::string TranscriptScroll::Marker(std::size_t rows, std::size_t room) const {
  if (back_ == 0) return {};
  const bool older = back_ < MostBack(rows, room);
  return std::to_string(back_) + ' ' + (older ? kUpAndDown : kDown);
}
