// The frames a routine presents on the headless platform, kept for replaying
// them through the painter or into a terminal emulator (tests and benchmarks).
#pragma once

#include <functional>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_platform.h"

struct PresentedFrame {
  TextScreen screen;
  CursorView cursor;
  double elapsed = 0;  // virtual seconds since the start when it was presented
};

// Whether a frame that shows nothing new (the same cells and cursor as the
// frame before it) is kept. Replaying it costs a painter no bytes.
enum class RepeatedFrames { Keep, Drop };

// Lets `script` write the platform's script, then runs `routine` on a console
// over it until the routine returns, the program ends, or the script has run
// dry and `dry_seconds` of virtual pauses have passed. Gives the frames
// presented meanwhile, in order.
std::vector<PresentedFrame> RecordFrames(const std::function<void(HeadlessPlatform&)>& script,
                                         const std::function<void(Console&)>& routine,
                                         double dry_seconds,
                                         RepeatedFrames repeated = RepeatedFrames::Keep);
