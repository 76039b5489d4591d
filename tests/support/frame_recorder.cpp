/*
 * Runs a routine on a headless console whose platform stores the presented screens before handing
 * them on to the normal headless handling. The script and the dry time are set before the routine
 * starts, and the frames gathered by then survive however the run ends.
 */
#include "support/frame_recorder.h"

#include <utility>

namespace {

bool SameScreen(const TextScreen& a, const TextScreen& b) {
  // Equal sizes are established first, so the cell loop stays inside both screens.
  if (a.Rows() != b.Rows() || a.Columns() != b.Columns() || a.RawRow() != b.RawRow() ||
      a.RawColumn() != b.RawColumn()) {
    return false;
  }
  for (int row = 1; row <= a.Rows(); ++row) {
    for (int column = 1; column <= a.Columns(); ++column) {
      if (!(a.At(row, column) == b.At(row, column))) return false;
    }
  }
  return true;
}

class RecordingPlatform : public HeadlessPlatform {
 public:
  explicit RecordingPlatform(RepeatedFrames repeated) : repeated_(repeated) {}

  std::vector<PresentedFrame> frames;

  void Present(const TextScreen& screen, const CursorView& cursor) override {
    // The empty check must precede back(), which needs at least one stored frame.
    if (repeated_ == RepeatedFrames::Keep || frames.empty() || frames.back().cursor != cursor ||
        !SameScreen(frames.back().screen, screen)) {
      frames.push_back({screen, cursor});
    }
    HeadlessPlatform::Present(screen, cursor);
  }

 private:
  RepeatedFrames repeated_;
};

}  // namespace

std::vector<PresentedFrame> RecordFrames(const std::function<void(HeadlessPlatform&)>& script,
                                         const std::function<void(Console&)>& routine,
                                         double dry_seconds, RepeatedFrames repeated) {
  RecordingPlatform platform(repeated);
  script(platform);
  platform.SetDryTime(dry_seconds);
  Console console(platform);
  try {
    routine(console);
  } catch (const HeadlessPlatform::ScriptExhausted&) {
  } catch (const HeadlessPlatform::ProgramEnded&) {
  }
  // The vector is a member of a local object, so without the move it would be copied.
  return std::move(platform.frames);
}
