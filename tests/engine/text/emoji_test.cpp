/*
 * Checks that RenderEmoji turns a glyph into a coloured square image of the asked size, and that a
 * request it cannot meet gives an empty image and one log line. The fixture skips its tests where
 * no emoji font is installed; the last test builds a library without fonts, so it runs anywhere.
 */
#include "engine/text/emoji.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/text/image_resample.h"
#include "font_fixture.h"

namespace engine {
namespace {

class Emoji : public SystemFonts {
 protected:
  void SetUp() override {
    SystemFonts::SetUp();
    if (!fonts().hasEmojiFont()) GTEST_SKIP() << "the emoji font is not installed";
  }
};

int ColouredPixels(const Image& image) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.pixel(x, y);
      // Grey, black and white pixels have equal channels and do not count, so a plain one-colour
      // outline cannot pass for an emoji.
      if (p[3] > 0 && (p[0] != p[1] || p[1] != p[2])) ++count;
    }
  }
  return count;
}

TEST_F(Emoji, GivesAColouredPictureTrimmedAndCentredInTheSquare) {
  // fire, a joined sequence (person + joiner + sign) and a symbol with a presentation selector
  for (const char* glyph :
       {"\xF0\x9F\x94\xA5", "\xF0\x9F\xA7\x99\xE2\x80\x8D\xE2\x99\x82\xEF\xB8\x8F",
        "\xE2\x9A\x94\xEF\xB8\x8F"}) {
    for (int size : {24, 64, 200}) {
      const Image image = RenderEmoji(fonts(), glyph, size);
      ASSERT_EQ(image.width, size) << glyph;
      ASSERT_EQ(image.height, size) << glyph;
      EXPECT_GT(ColouredPixels(image), size * size / 10) << glyph << " at " << size;
      // trimmed: the picture's long side spans the square; centred: equal margins (within one)
      const PixelBounds box = VisibleBounds(image);
      EXPECT_GE(std::max(box.width, box.height), size - 2) << glyph << " at " << size;
      // Moving the picture one pixel takes 1 from one margin and adds 1 to the other, so being one
      // pixel off centre already shows as a difference of 2.
      EXPECT_LE(std::abs(box.x - (size - box.x - box.width)), 2) << glyph << " at " << size;
      EXPECT_LE(std::abs(box.y - (size - box.y - box.height)), 2) << glyph << " at " << size;
    }
  }
}

TEST_F(Emoji, RefusesWhatItCannotDrawWithOneLine) {
  struct Case {
    const char* glyph;
    int size;
    const char* logged;
  };
  const Case cases[] = {
      {"\xF0\x9F\x94\xA5", 0, "size 0"},
      {"\xF0\x9F\x94\xA5", -3, "size -3"},
      {"A", 32, "no picture for \"A\""},  // the emoji font has no letters
      {"", 32, "no picture"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_TRUE(RenderEmoji(fonts(), c.glyph, c.size).empty()) << c.glyph;
    // Stops here when nothing was logged, since the message below reads the first line.
    ASSERT_EQ(log.lines().size(), 1u) << c.glyph;
    EXPECT_TRUE(log.Contains(c.logged)) << log.lines()[0];
  }
}

TEST(EmojiWithoutFont, GivesAnEmptyPicture) {
  FontLibrary none;
  EXPECT_TRUE(RenderEmoji(none, "\xF0\x9F\x94\xA5", 64).empty());
}

}  // namespace
}  // namespace engine
