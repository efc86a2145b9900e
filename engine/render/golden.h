#pragma once
// Compares a drawn frame with a reference picture, for screenshot tests.
#include <string>

#include "engine/base/image.h"

namespace engine {

struct ImageDiff {
  bool sameSize = false;
  int differingPixels = 0;  // pixels where some channel differs by more than the tolerance
  int maxChannelDelta = 0;  // largest difference of any channel, tolerance or not
  Image diff;               // the actual picture dimmed, with differing pixels in red

  bool Matches(int allowedPixels = 0) const { return sameSize && differingPixels <= allowedPixels; }
};

// Per-channel compare: a pixel differs when any channel is off by more than `tolerance`.
ImageDiff CompareImages(const Image& actual, const Image& expected, int tolerance);

struct GoldenResult {
  bool matched = false;
  std::string message;  // what went wrong and where the pictures are
};

// Checks `actual` against the golden PNG. Always writes `<outputDir>/<name>.png`; on a mismatch
// also `<name>.diff.png`. With HUBLINE_UPDATE_GOLDEN=1 in the environment the golden file
// is (re)written from `actual` and the check passes, for a person to review and commit.
GoldenResult CheckGolden(const Image& actual, const std::string& goldenPath,
                         const std::string& outputDir, const std::string& name, int tolerance,
                         int allowedPixels);

}  // namespace engine
