/*
 * Compares a rendered image with a stored reference and reports the outcome as a flag and a
 * message. CheckGolden first saves the actual picture, then either rewrites the reference or loads
 * it and passes both to CompareImages. A failed comparison ends in a size message or in a saved
 * difference picture.
 */
#include "engine/render/golden.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/render/png_io.h"

namespace engine {

ImageDiff CompareImages(const Image& actual, const Image& expected, int tolerance) {
  ImageDiff result;
  result.sameSize = actual.width == expected.width && actual.height == expected.height &&
                    actual.rgba.size() == expected.rgba.size();
  if (!result.sameSize) {
    // There is no pixel pairing across sizes, so the larger area is reported: 100 x 50 against 80
    // x 80 gives 6400. The diff image stays empty and maxChannelDelta stays 0.
    result.differingPixels =
        std::max(actual.width * actual.height, expected.width * expected.height);
    return result;
  }
  result.diff = Image(actual.width, actual.height);
  const size_t pixels = static_cast<size_t>(actual.width) * actual.height;
  for (size_t i = 0; i < pixels; ++i) {
    const uint8_t* a = &actual.rgba[i * 4];
    const uint8_t* e = &expected.rgba[i * 4];
    int worst = 0;
    // The worst of the four channels decides, alpha included. Widening to int lets the difference
    // go negative before abs. With tolerance 2, deltas of 1, 0, 3, 0 give 3 and the pixel counts
    // as differing.
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int{a[c]} - int{e[c]}));
    result.maxChannelDelta = std::max(result.maxChannelDelta, worst);
    uint8_t* d = &result.diff.rgba[i * 4];
    if (worst > tolerance) {
      ++result.differingPixels;
      d[0] = 255, d[1] = 0, d[2] = 0, d[3] = 255;
    } else {
      // Alpha is forced to 255 in both branches, so the diff stays visible even where the actual
      // picture is transparent.
      d[0] = a[0] / 4, d[1] = a[1] / 4, d[2] = a[2] / 4, d[3] = 255;
    }
  }
  return result;
}

GoldenResult CheckGolden(const Image& actual, const std::string& goldenPath,
                         const std::string& outputDir, const std::string& name, int tolerance,
                         int allowedPixels) {
  std::error_code ec;
  std::filesystem::create_directories(outputDir, ec);
  const std::string actualPath = outputDir + "/" + name + ".png";
  // Saved before any check, so the failure messages below can point to this picture.
  SavePng(actual, actualPath);

  const char* update = std::getenv("HUBLINE_UPDATE_GOLDEN");
  // Only the exact value "1" switches to rewriting; this branch returns before any comparison, and
  // its result tells whether the reference could be saved.
  if (update && std::strcmp(update, "1") == 0) {
    std::filesystem::create_directories(std::filesystem::path(goldenPath).parent_path(), ec);
    const bool written = SavePng(actual, goldenPath);
    return {written, written ? "golden rewritten: " + goldenPath : "cannot write " + goldenPath};
  }
  if (!std::filesystem::exists(goldenPath)) {
    return {false, "no golden picture at " + goldenPath + " (actual written to " + actualPath +
                       "; run with HUBLINE_UPDATE_GOLDEN=1 to accept it)"};
  }
  const Image expected = LoadPng(goldenPath);
  const ImageDiff diff = CompareImages(actual, expected, tolerance);
  if (diff.Matches(allowedPixels)) return {true, ""};
  // Must come before the diff is saved, since CompareImages makes no diff picture when the sizes
  // disagree.
  if (!diff.sameSize) {
    return {false, name + ": size " + std::to_string(actual.width) + "x" +
                       std::to_string(actual.height) + " but golden is " +
                       std::to_string(expected.width) + "x" + std::to_string(expected.height)};
  }
  const std::string diffPath = outputDir + "/" + name + ".diff.png";
  SavePng(diff.diff, diffPath);
  return {false, name + ": " + std::to_string(diff.differingPixels) +
                     " pixels differ by more than " + std::to_string(tolerance) + " (allowed " +
                     std::to_string(allowedPixels) + ", worst " +
                     std::to_string(diff.maxChannelDelta) + "); see " + actualPath + " and " +
                     diffPath};
}

}  // namespace engine
