/*
 * Checks writing and reading PNG files, counting the pixels that differ between two pictures, and
 * comparing a picture with a stored golden file. The pictures come from one small gradient whose
 * pixels differ by position. Tests that touch files create their own folders under the output
 * directory, so they can run alone or in any order.
 */
#include "engine/render/golden.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/render/png_io.h"

namespace engine {
namespace {

// Alpha varies and is never 255 at the sizes used, so a dropped alpha channel shows. The products
// stay within a byte up to 13 by 9 pixels; beyond that they wrap.
Image Gradient(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<uint8_t>(x * 20), p[1] = static_cast<uint8_t>(y * 30), p[2] = 99;
      p[3] = static_cast<uint8_t>(200 - x);
    }
  }
  return image;
}

std::string OutputDir() {
  return std::string(HUBLINE_TEST_OUTPUT_DIR) + "/golden_test";
}

TEST(PngTest, RoundTripKeepsEveryByteIncludingAlpha) {
  std::filesystem::create_directories(OutputDir());
  const Image image = Gradient(7, 5);
  const std::string path = OutputDir() + "/round_trip.png";
  ASSERT_TRUE(SavePng(image, path));
  const Image back = LoadPng(path);
  EXPECT_EQ(back.width, 7);
  EXPECT_EQ(back.height, 5);
  EXPECT_EQ(back.rgba, image.rgba);
}

TEST(PngTest, MissingCorruptOrEmptyGivesOneLineAndNoPicture) {
  std::filesystem::create_directories(OutputDir());
  const std::string corrupt = OutputDir() + "/corrupt.png";
  {
    FILE* f = std::fopen(corrupt.c_str(), "wb");
    // The first four bytes match a PNG signature and the rest do not. The inner block closes the
    // file before it is loaded.
    std::fputs("\x89PNG not really", f);
    std::fclose(f);
  }
  LogCapture log;
  EXPECT_TRUE(LoadPng(OutputDir() + "/does_not_exist.png").empty());
  EXPECT_TRUE(LoadPng(corrupt).empty());
  EXPECT_FALSE(SavePng(Image(), OutputDir() + "/empty.png"));
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST(CompareImagesTest, CountsPixelsBeyondTheTolerance) {
  const Image base = Gradient(4, 4);
  struct Case {
    int delta;
    int tolerance;
    int expectDiffering;
  };
  // A difference equal to the tolerance passes (3 against 3), one above it counts in both changed
  // pixels (4 against 3), and the sign is ignored (-10 against 9).
  const Case cases[] = {{0, 0, 0}, {3, 3, 0}, {4, 3, 2}, {-10, 9, 2}};
  for (const Case& c : cases) {
    Image other = base;
    other.pixel(1, 1)[1] = static_cast<uint8_t>(other.pixel(1, 1)[1] + c.delta);
    other.pixel(2, 3)[3] =
        static_cast<uint8_t>(other.pixel(2, 3)[3] + c.delta);  // alpha counts too
    const ImageDiff diff = CompareImages(other, base, c.tolerance);
    EXPECT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.differingPixels, c.expectDiffering) << c.delta << " / " << c.tolerance;
    // The largest difference is reported even when it is within the tolerance. The changed bytes
    // start at 30 and 198, so no delta here wraps.
    EXPECT_EQ(diff.maxChannelDelta, std::abs(c.delta));
  }
  // A tolerance of 255 accepts any channel value and 1000 exceeds the pixel count, so only the
  // size can cause the mismatch.
  const ImageDiff sized = CompareImages(Gradient(4, 3), base, 255);
  EXPECT_FALSE(sized.sameSize);
  EXPECT_FALSE(sized.Matches(1000));
}

TEST(CheckGoldenTest, WritesActualAndDiffAndExplainsAMismatch) {
  const std::string dir = OutputDir() + "/check";
  // Files left by an earlier run could otherwise decide the exists checks below.
  std::filesystem::remove_all(dir);
  const std::string golden = dir + "/golden.png";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(SavePng(Gradient(6, 6), golden));

  EXPECT_TRUE(CheckGolden(Gradient(6, 6), golden, dir, "same", 0, 0).matched);
  // The actual picture is written even on a match, the diff only on a mismatch.
  EXPECT_TRUE(std::filesystem::exists(dir + "/same.png"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/same.diff.png"));

  Image changed = Gradient(6, 6);
  changed.pixel(0, 0)[0] = 200;
  const GoldenResult result = CheckGolden(changed, golden, dir, "changed", 2, 0);
  EXPECT_FALSE(result.matched);
  EXPECT_NE(result.message.find("1 pixels differ"), std::string::npos) << result.message;
  const Image diff = LoadPng(dir + "/changed.diff.png");
  // Stops here if there is no diff, since the next checks read one of its pixels.
  ASSERT_FALSE(diff.empty());
  EXPECT_EQ(diff.pixel(0, 0)[0], 255);
  EXPECT_EQ(diff.pixel(0, 0)[1], 0);

  // A missing golden counts as a failure, and the message names the variable to set.
  const GoldenResult missing = CheckGolden(changed, dir + "/no_golden.png", dir, "other", 2, 0);
  EXPECT_FALSE(missing.matched);
  EXPECT_NE(missing.message.find("HUBLINE_UPDATE_GOLDEN"), std::string::npos);
}

}  // namespace
}  // namespace engine
