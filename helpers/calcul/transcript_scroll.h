// Where the calculator's view onto its transcript stands: at the newest
// rows, or scrolled back by Page Up and the mouse wheel. It counts rows, not
// what they show, so the transcript keeps its rows as it likes.
#pragma once

#include <cstddef>
#include <string>

#include "console/key.h"

class TranscriptScroll {
 public:
  // Rows the transcript keeps; older ones are dropped.
  static constexpr std::size_t kKeptRows = 1000;
  // Rows one notch of the wheel moves.
  static constexpr std::size_t kWheelRows = 3;

  // The rows a view of `room` rows shows of `rows` kept: from `first` on,
  // `count` of them.
  struct Window {
    std::size_t first = 0;
    std::size_t count = 0;
  };

  // Keeps the view within the rows kept and the room there is (after a
  // resize), and tells what it shows.
  Window Fit(std::size_t rows, std::size_t room);
  // Page Up and Page Down move by a view's height less one row, so one row
  // stays in sight; the wheel moves kWheelRows. Nothing for any other key.
  // Stops at the oldest and the newest row; false when the key moved
  // nothing.
  bool Move(const Key& key, std::size_t rows, std::size_t room);
  void ToNewest() { back_ = 0; }
  // Rows newer than the view's last row; 0 while it shows the newest.
  std::size_t Back() const { return back_; }

  static bool IsScrollKey(const Key& key);
  // The marker a scrolled-back view shows at the end of the footer, in code
  // page 437: how many newer rows lie below, and an arrow, ↕ while older
  // rows lie above as well, ▼ at the oldest. Empty at the newest rows.
  std::string Marker(std::size_t rows, std::size_t room) const;

 private:
  std::size_t back_ = 0;
};
