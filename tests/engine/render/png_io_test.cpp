// PNG files through libpng: pictures of every layout a PNG may have read as RGBA, and a write
// that cannot finish says so and leaves nothing behind.
#include "engine/render/png_io.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/base/log.h"
#include "tests/fixtures/test_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder to write into. SetUp asks for a fresh "png" folder and TearDown
// deletes it with everything the test wrote, so tests may reuse file names without seeing each
// other's pictures.
class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = hubline::testing::FreshFolder("png").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

// Writes a 2x2 PNG of any layout with libpng itself; `rows` hold its raw bytes.
void WriteRaw(const std::string& path, int colorType, int bitDepth,
              const std::vector<std::vector<png_byte>>& rows,
              const std::vector<png_color>& palette = {},
              const std::vector<png_byte>& transparency = {}) {
  // A fatal assertion returns only from the function it stands in, which must return void. After a
  // failed open the calling test therefore carries on to its own checks.
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // The null handlers leave libpng's defaults in place, and no jump point is set here, so a case
  // must describe a layout libpng accepts: an error inside it ends the test program.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, 2, 2, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  // Palette and transparency must be set before png_write_info, which writes them out ahead of the
  // pixel rows.
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!transparency.empty()) {
    png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
  }
  png_write_info(png, info);
  // libpng takes no row length, so each row must hold all the bytes its layout needs: two 16-bit
  // RGB pixels are 2 * 3 * 2 = 12 bytes.
  for (const auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

TEST_F(PngFiles, EveryLayoutReadsAsStraightRgba) {
  struct Case {
    const char* name;
    int colorType, bitDepth;
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_color> palette;
    std::vector<png_byte> transparency;
    std::vector<uint8_t> want;  // the four pixels, RGBA, rows top to bottom
  };
  // The wanted bytes pin down the conversions. Grey 10 with alpha 20 stays 10, so colour is not
  // multiplied by alpha. A 16-bit sample keeps its high byte: 0xFF00 must give 255, where scaling
  // by 255/65535 would round to 254. The palette case lists one alpha for two colours, and the
  // second counts as opaque.
  const Case cases[] = {
      {"grey",
       PNG_COLOR_TYPE_GRAY,
       8,
       {{0, 255}, {128, 7}},
       {},
       {},
       {0, 0, 0, 255, 255, 255, 255, 255, 128, 128, 128, 255, 7, 7, 7, 255}},
      {"grey with alpha",
       PNG_COLOR_TYPE_GRAY_ALPHA,
       8,
       {{10, 20, 30, 40}, {50, 60, 70, 80}},
       {},
       {},
       {10, 10, 10, 20, 30, 30, 30, 40, 50, 50, 50, 60, 70, 70, 70, 80}},
      {"rgb, 16 bits",
       PNG_COLOR_TYPE_RGB,
       16,
       {{0xFF, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
        {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 1, 2, 3, 4, 5, 6}},
       {},
       {},
       {0xFF, 0x80, 0, 255, 0, 0, 0xFF, 255, 0x12, 0x56, 0x9A, 255, 1, 3, 5, 255}},
      {"palette with transparency",
       PNG_COLOR_TYPE_PALETTE,
       8,
       {{0, 1}, {1, 0}},
       {{200, 100, 50}, {1, 2, 3}},
       {0},  // the first colour is clear
       {200, 100, 50, 0, 1, 2, 3, 255, 1, 2, 3, 255, 200, 100, 50, 0}},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/" + c.name + ".png";
    WriteRaw(path, c.colorType, c.bitDepth, c.rows, c.palette, c.transparency);
    const Image got = LoadPng(path);
    ASSERT_EQ(got.width, 2) << c.name;
    ASSERT_EQ(got.height, 2) << c.name;
    EXPECT_EQ(got.rgba, c.want) << c.name;
  }
}

TEST_F(PngFiles, AWriteThatCannotFinishFailsAndLeavesNothing) {
  Image picture(64, 64);
  // The bytes vary and wrap at 256 (index 37 gives 259, stored as 3), alpha included, so swapped
  // or altered channels show in the round trip below.
  for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>(i * 7);
  LogCapture log;
  // The bytes go nowhere once the device is full: only the flush at the end can tell.
  struct stat device {};
  if (::stat("/dev/full", &device) == 0) {
    EXPECT_FALSE(SavePng(picture, "/dev/full"));
    EXPECT_EQ(::stat("/dev/full", &device), 0) << "a device is never removed";
  }
  // The parent folder does not exist, so this failure comes at opening, unlike the full device,
  // which opens and then refuses the bytes.
  EXPECT_FALSE(SavePng(picture, dir + "/no/such/folder.png"));
  EXPECT_FALSE(fs::exists(dir + "/no/such/folder.png"));
  // The same picture saves to a good path, which shows that the failures above came from the
  // targets and not from the picture.
  ASSERT_TRUE(SavePng(picture, dir + "/ok.png"));
  EXPECT_EQ(LoadPng(dir + "/ok.png").rgba, picture.rgba);
  // The capture also spans the good save and the load, so those may not log anything with other
  // wording.
  for (const std::string& line : log.lines())
    EXPECT_NE(line.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace engine
