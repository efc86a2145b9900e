#include "engine/render/shape_raster.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

int Alpha(const Image& image, int x, int y) {
  return image.pixel(x, y)[3];
}

TEST(ShapeRasterTest, CircleIsSolidInsideClearOutsideAndSoftOnItsEdge) {
  Image image(32, 32);
  // Centred on a row's pixel centres, so the edge falls exactly on pixels 3 and 28.
  Raster::FillCircle(image, 16, 16.5f, 12.5f, Color::white());
  EXPECT_EQ(Alpha(image, 16, 16), 255);
  EXPECT_EQ(Alpha(image, 0, 0), 0);
  EXPECT_EQ(Alpha(image, 16, 31), 0);
  // The edge pixel's centre lies on the rim: half covered.
  EXPECT_EQ(Alpha(image, 4, 16), 255);
  EXPECT_NEAR(Alpha(image, 3, 16), 128, 1);
  EXPECT_EQ(Alpha(image, 2, 16), 0);
  // Symmetric: left and right edges match.
  EXPECT_EQ(Alpha(image, 3, 16), Alpha(image, 28, 16));
}

TEST(ShapeRasterTest, RoundedCornersAreCutAndGradientRunsTopToBottom) {
  Image image(40, 20);
  Raster::FillRoundedRect(image, 0, 0, 40, 20, 8, Color::FromBytes(255, 0, 0),
                          Color::FromBytes(0, 0, 255));
  EXPECT_EQ(Alpha(image, 0, 0), 0);     // corner cut away
  EXPECT_EQ(Alpha(image, 20, 0), 255);  // straight top edge kept
  EXPECT_GT(image.pixel(20, 1)[0], 200);
  EXPECT_GT(image.pixel(20, 18)[2], 200);
  // A radius above half the height is capped: still no holes in the middle.
  Image capped(40, 20);
  Raster::FillRoundedRect(capped, 0, 0, 40, 20, 100, Color::white(), Color::white());
  EXPECT_EQ(Alpha(capped, 20, 10), 255);
  EXPECT_EQ(Alpha(capped, 1, 1), 0);
}

TEST(ShapeRasterTest, RingHasAHoleAndGlowFadesOut) {
  Image ring(40, 40);
  Raster::StrokeCircle(ring, 20, 20, 18, 4, Color::white());
  EXPECT_EQ(Alpha(ring, 20, 20), 0);
  EXPECT_EQ(Alpha(ring, 20, 3), 255);  // inside the 4 px band at the top

  Image glow(40, 40);
  Raster::FillGlow(glow, 20, 20, 20, Color::white());
  EXPECT_GT(Alpha(glow, 20, 20), 240);
  EXPECT_GT(Alpha(glow, 20, 20), Alpha(glow, 20, 10));
  EXPECT_GT(Alpha(glow, 20, 10), Alpha(glow, 20, 3));
  EXPECT_EQ(Alpha(glow, 0, 0), 0);
}

TEST(ShapeRasterTest, BlendPixelComposesOverWithStraightAlpha) {
  Image image(2, 1);
  Raster::BlendPixel(image, 0, 0, Color(1, 0, 0, 1), 0.5f);  // half red over nothing
  EXPECT_EQ(image.pixel(0, 0)[0], 255);                      // colour not darkened
  EXPECT_EQ(image.pixel(0, 0)[3], 128);
  Raster::BlendPixel(image, 0, 0, Color(0, 0, 1, 1), 0.5f);  // half blue over it
  EXPECT_NEAR(image.pixel(0, 0)[0], 85, 1);
  EXPECT_NEAR(image.pixel(0, 0)[2], 170, 1);
  EXPECT_NEAR(image.pixel(0, 0)[3], 191, 1);
  Raster::BlendPixel(image, 5, 5, Color::white(), 1);  // outside: ignored, no crash
  Raster::BlendPixel(image, -1, 0, Color::white(), 1);
}

TEST(ShapeRasterTest, FitIntoKeepsShapeAndCentres) {
  Image wide(20, 10);
  for (size_t i = 0; i < wide.rgba.size(); ++i) wide.rgba[i] = 255;
  const Image fitted = Raster::FitInto(wide, 10, 10);
  EXPECT_EQ(fitted.width, 10);
  EXPECT_EQ(Alpha(fitted, 5, 5), 255);
  EXPECT_EQ(Alpha(fitted, 5, 0), 0);  // letterboxed above and below
  EXPECT_EQ(Alpha(fitted, 5, 9), 0);
  EXPECT_TRUE(Raster::FitInto(Image(), 4, 4).rgba == Image(4, 4).rgba);
}

}  // namespace
}  // namespace engine
