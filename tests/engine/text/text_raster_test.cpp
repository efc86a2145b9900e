/*
 * Lays out text, renders it and judges the picture by counting pixels of each colour in vertical
 * strips. The strips come from the glyph and sprite positions in the layout, so a test fails if
 * the drawing and the layout disagree. The fixture skips its tests without a text font; the last
 * test needs none.
 */
#include "engine/text/text_raster.h"

#include <gtest/gtest.h>

#include "engine/text/image_resample.h"
#include "font_fixture.h"

namespace engine {
namespace {

class TextRaster : public SystemFonts {
 protected:
  void SetUp() override {
    SystemFonts::SetUp();
    if (!fonts().hasTextFont()) GTEST_SKIP() << "no text font installed";
  }
};

struct Tally {
  int red = 0, green = 0, white = 0, other = 0;
};

// Counts strongly covered pixels by colour inside [x0, x1).
Tally Count(const Image& image, int x0, int x1) {
  Tally t;
  for (int y = 0; y < image.height; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = image.pixel(x, y);
      // Soft glyph edges are only partly covered, so they are left out and the counts rest on the
      // solid strokes.
      if (p[3] < 200) continue;
      if (p[0] > 200 && p[1] < 60 && p[2] < 60)
        ++t.red;
      else if (p[1] > 200 && p[0] < 60 && p[2] < 60)
        ++t.green;
      else if (p[0] > 200 && p[1] > 200 && p[2] > 200)
        ++t.white;
      else
        ++t.other;
    }
  }
  return t;
}

TEST_F(TextRaster, EachRunIsDrawnInItsColourWhereItWasPlaced) {
  TextLayoutSettings s;
  s.fontSize = 40;
  const TextLayout layout =
      LayoutText("<color=red>HH</color><color=#00FF00>HH</color>HH", s, fonts());
  const RenderedText text = RenderText(layout, fonts());
  ASSERT_EQ(text.image.width, static_cast<int>(std::ceil(layout.width)));
  ASSERT_EQ(text.image.height, static_cast<int>(std::ceil(layout.height)));
  // Each run has two letters, so glyph 2 is the first green one and glyph 4 the first without a
  // colour tag. Their left edges split the image into three strips.
  const int redEnd = static_cast<int>(layout.glyphs[2].x);
  const int greenEnd = static_cast<int>(layout.glyphs[4].x);
  const Tally red = Count(text.image, 0, redEnd);
  const Tally green = Count(text.image, redEnd, greenEnd);
  const Tally white = Count(text.image, greenEnd, text.image.width);
  EXPECT_GT(red.red, 100);
  EXPECT_EQ(red.green + red.white, 0);
  EXPECT_GT(green.green, 100);
  EXPECT_EQ(green.red + green.white, 0);
  EXPECT_GT(white.white, 100);
  EXPECT_EQ(white.red + white.green, 0);
  // capitals stand on the baseline: no ink below it
  const PixelBounds ink = VisibleBounds(text.image);
  // One extra row leaves room for a soft edge at the baseline.
  EXPECT_LE(ink.y + ink.height, layout.lines[0].baseline + 1);
}

TEST_F(TextRaster, SpritePlacesAreLeftEmptyForTheCaller) {
  const InlineSpriteSheet sheet({"coin"});
  TextLayoutSettings s;
  s.fontSize = 40;
  s.sprites = &sheet;
  const TextLayout layout = LayoutText("HH<sprite=0>HH", s, fonts());
  const RenderedText text = RenderText(layout, fonts());
  ASSERT_EQ(text.sprites.size(), 1u);
  EXPECT_EQ(text.sprites[0].spriteName, "coin");
  const Rect r = text.sprites[0].rect;
  EXPECT_FLOAT_EQ(r.width, r.height);
  EXPECT_FLOAT_EQ(r.height, layout.lines[0].height);
  // The strip is drawn in by 2 pixels on both sides so that the edges of the neighbouring letters
  // do not count as ink in the sprite's place.
  const Tally inside = Count(text.image, static_cast<int>(r.x) + 2, static_cast<int>(r.xMax()) - 2);
  EXPECT_EQ(inside.white, 0);
  // The letters after the gap must still be drawn, which a renderer that stopped at the sprite
  // would fail.
  EXPECT_GT(Count(text.image, static_cast<int>(r.xMax()), text.image.width).white, 100);
}

TEST_F(TextRaster, ABoxClipsWhatOverflowsIt) {
  TextLayoutSettings s;
  s.fontSize = 40;
  s.boxWidth = 30;
  s.boxHeight = 20;
  // With wrapping off the six letters stay on one line, which runs past the 30-pixel box. The
  // image keeps the size of the box, and the part of the text inside it must still show.
  s.wrap = false;
  const RenderedText text = RenderText(LayoutText("WWWWWW", s, fonts()), fonts());
  EXPECT_EQ(text.image.width, 30);
  EXPECT_EQ(text.image.height, 20);
  EXPECT_GT(Count(text.image, 0, 30).white, 10);
}

TEST(TextRasterWithoutFont, GivesATransparentPictureOfTheMeasuredSize) {
  FontLibrary none;
  TextLayoutSettings s;
  s.fontSize = 10;
  const RenderedText text = RenderText(LayoutText("abc", s, none), none);
  // Without a font each character is round(0.6 x 10) = 6 pixels wide, so three take 18, and the
  // line is as tall as the font size, 10. There are no glyph bitmaps to draw, so the picture stays
  // transparent.
  EXPECT_EQ(text.image.width, 18);
  EXPECT_EQ(text.image.height, 10);
  EXPECT_TRUE(VisibleBounds(text.image).empty());
}

}  // namespace
}  // namespace engine
