/*
 * Draws small frames on a headless SdlRenderBackend, mostly through a Painter, and checks the
 * pixels that come back. A frame goes from BeginFrame through the draws to ReadPixels, which is
 * called while the frame is still open, before any EndFrame. Checks count y up from the bottom
 * like the draw calls, and At turns that into the image's top-down rows. The fixture makes a new
 * backend and painter for each test. The golden test builds a larger backend of its own and
 * compares a whole scene with a stored picture.
 */
#include "engine/render/sdl_render_backend.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/render/golden.h"
#include "engine/render/painter.h"
#include "engine/render/png_io.h"
#include "engine/render/shape_raster.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_cache.h"
#include "tests/fixtures/test_folder.h"

namespace engine {
namespace {

// Pixel (x, y) with y counted up from the bottom row, as the game counts.
const uint8_t* At(const Image& image, int x, int yUp) {
  // In a 48-row image, yUp 0 is row 47 and yUp 47 is row 0. There is no range check, so callers
  // must stay inside the image.
  return image.pixel(x, image.height - 1 - yUp);
}

::testing::AssertionResult PixelIs(const Image& image, int x, int yUp, Color32 want, int tol = 2) {
  const uint8_t* p = At(image, x, yUp);
  // Widened to int so that the failure message prints numbers, since a uint8_t streams as a
  // character.
  const int got[4] = {p[0], p[1], p[2], p[3]};
  const int exp[4] = {want.r, want.g, want.b, want.a};
  for (int c = 0; c < 4; ++c) {
    // The tolerance is inclusive and applies to each channel alone: with 2, a wanted 128 accepts
    // 126 to 130. Alpha is compared too.
    if (std::abs(got[c] - exp[c]) > tol) {
      return ::testing::AssertionFailure()
             << "pixel (" << x << "," << yUp << ") is " << got[0] << "," << got[1] << "," << got[2]
             << "," << got[3] << " not " << exp[0] << "," << exp[1] << "," << exp[2] << ","
             << exp[3];
    }
  }
  return ::testing::AssertionSuccess();
}

class SdlRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = SdlRenderBackend::CreateHeadless(64, 48);
    // A fatal failure in SetUp makes GoogleTest skip the test body, and returning here keeps the
    // next line from dereferencing null.
    ASSERT_NE(backend, nullptr);
    painter = std::make_unique<Painter>(*backend);
  }
  // Declared before the painter on purpose: members are destroyed in reverse order, so the painter
  // goes before the backend it was built on.
  std::unique_ptr<SdlRenderBackend> backend;
  std::unique_ptr<Painter> painter;
};

TEST_F(SdlRenderTest, HeadlessIsTheSoftwareRendererAndClearsToTheColour) {
  EXPECT_TRUE(backend->isSoftware());
  EXPECT_EQ(backend->width(), 64);
  EXPECT_EQ(backend->height(), 48);
  painter->BeginFrame(Color::FromBytes(10, 20, 30));
  const Image frame = painter->ReadPixels();
  painter->EndFrame();
  ASSERT_EQ(frame.width, 64);
  // Opposite corners with no tolerance: the clear must reach the whole surface and give the exact
  // colour.
  EXPECT_TRUE(PixelIs(frame, 0, 0, {10, 20, 30, 255}, 0));
  EXPECT_TRUE(PixelIs(frame, 63, 47, {10, 20, 30, 255}, 0));
}

TEST_F(SdlRenderTest, ScreenYGrowsUpwardFromTheBottomLeft) {
  painter->BeginFrame(Color::black());
  // Covers x 0 to 7 and y 0 to 3. With y the wrong way up, the red would land at the top and the
  // check at (1, 46) would fail.
  painter->FillRect({0, 0, 8, 4}, {255, 0, 0, 255});  // bottom-left corner
  const Image frame = painter->ReadPixels();
  EXPECT_TRUE(PixelIs(frame, 1, 1, {255, 0, 0, 255}));
  EXPECT_TRUE(PixelIs(frame, 1, 46, {0, 0, 0, 255}));  // top-left stays clear
  EXPECT_TRUE(PixelIs(frame, 12, 1, {0, 0, 0, 255}));
}

TEST_F(SdlRenderTest, TexturesAreTintedBlendedAndMirrored) {
  Image picture(32, 2);  // left half white, right half clear
  for (int y = 0; y < 2; ++y) {
    // The end pointer is four bytes on, so one call sets all of a texel's RGBA to 255.
    for (int x = 0; x < 16; ++x) std::fill(picture.pixel(x, y), picture.pixel(x, y) + 4, 255);
  }
  const TextureId tex = backend->CreateTexture(picture);
  ASSERT_NE(tex, kNoTexture);
  painter->BeginFrame(Color::FromBytes(0, 0, 255));
  // The 32 texels span 20 pixels, so the edge between the halves falls at x = 10. The checks at x
  // 3 and 16 stay well away from it, where filtering cannot mix the two halves.
  painter->DrawRotatedQuad(tex, {0, 0}, {20, 10}, 0, {0, 0}, {}, {0, 255, 0, 255});
  painter->DrawRotatedQuad(tex, {0, 20}, {20, 10}, 0, {0, 0}, UvRect{}.Flipped(true, false),
                           {255, 255, 255, 128});
  const Image frame = painter->ReadPixels();
  EXPECT_TRUE(PixelIs(frame, 3, 5, {0, 255, 0, 255}));           // white half tinted green
  EXPECT_TRUE(PixelIs(frame, 16, 5, {0, 0, 255, 255}));          // clear half shows the background
  // White at alpha 128 over blue: red and green become 255 * 128 / 255 = 128, and blue stays 255.
  // The wider tolerance leaves room for rounding in the blend.
  EXPECT_TRUE(PixelIs(frame, 16, 25, {128, 128, 255, 255}, 3));  // mirrored, half alpha
  EXPECT_TRUE(PixelIs(frame, 3, 25, {0, 0, 255, 255}));
}

TEST_F(SdlRenderTest, ClipRectLimitsDrawsAndNotTheReadBack) {
  painter->BeginFrame(Color::black());
  painter->SetClipRect(PixelRect{0, 0, 10, 10});
  painter->FillRect({0, 0, 64, 48}, {255, 255, 255, 255});
  // An empty rectangle is still a clip. Lifting the clip takes std::nullopt, as the PNG frame test
  // does.
  painter->SetClipRect(PixelRect{20, 20, 0, 0});  // empty: hides everything
  painter->FillRect({0, 0, 64, 48}, {255, 0, 0, 255});
  // Read with the empty clip still set, so a read-back that obeyed the clip would miss the white
  // square.
  const Image frame = painter->ReadPixels();
  ASSERT_EQ(frame.height, 48);
  EXPECT_TRUE(PixelIs(frame, 5, 5, {255, 255, 255, 255}));
  EXPECT_TRUE(PixelIs(frame, 15, 15, {0, 0, 0, 255}));
  EXPECT_TRUE(PixelIs(frame, 40, 40, {0, 0, 0, 255}));
}

TEST_F(SdlRenderTest, ResizingTheHeadlessSurfaceKeepsTextures) {
  Image white(2, 2);
  std::fill(white.rgba.begin(), white.rgba.end(), 255);
  // Made before the resize and drawn after it, which is the point of the test: the id must stay
  // valid on the new surface.
  const TextureId tex = backend->CreateTexture(white);
  backend->Resize(30, 20);
  EXPECT_EQ(backend->width(), 30);
  EXPECT_EQ(backend->height(), 20);
  painter->BeginFrame(Color::black());
  // The pivot {0.5, 0.5} centres the quad on (15, 10), so it covers x 10 to 20 and y 5 to 15 and
  // the checked pixel lies inside.
  painter->DrawRotatedQuad(tex, {15, 10}, {10, 10}, 0, {0.5f, 0.5f}, {}, {255, 255, 255, 255});
  const Image frame = painter->ReadPixels();
  ASSERT_EQ(frame.width, 30);
  EXPECT_TRUE(PixelIs(frame, 15, 10, {255, 255, 255, 255}));
}

// The headless frame is written from the surface's own rows: channels in the file's order,
// every row whatever the clip, after a resize too, and the same picture as the read-back.
TEST_F(SdlRenderTest, AFrameWrittenAsPngIsTheFrameReadBack) {
  const std::filesystem::path dir = hubline::testing::FreshFolder("frame-png");
  Image half(2, 1);  // opaque red, then blue at a third of full alpha
  const uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 85};
  std::copy(std::begin(texels), std::end(texels), half.rgba.begin());
  const TextureId tex = backend->CreateTexture(half);
  // The second size is odd both ways and smaller than the first, yet still holds the whole quad,
  // which ends at x 30 and y 15.
  for (const auto& [width, height] : {std::pair{64, 48}, std::pair{37, 21}}) {
    backend->Resize(width, height);
    painter->BeginFrame(Color::FromBytes(10, 200, 30));
    painter->FillRect({0, 0, 8, 4}, {255, 0, 0, 255});
    // The blue half has alpha 85, a third of 255, so over the background it comes out near (7,
    // 133, 105). This puts blended colours in the file as well as solid ones.
    painter->DrawRotatedQuad(tex, {10, 5}, {20, 10}, 0, {0, 0}, {}, {255, 255, 255, 255});
    painter->SetClipRect(PixelRect{0, 0, 4, 4});  // limits draws, not what is written
    const std::string file = (dir / ("frame-" + std::to_string(width) + ".png")).string();
    // Saved and read back from the same open frame under the same clip, so the two pictures can be
    // compared byte for byte.
    ASSERT_TRUE(painter->SaveFramePng(file));
    const Image frame = painter->ReadPixels();
    // Lifts the clip so that it does not carry over into the next size's draws.
    painter->SetClipRect(std::nullopt);
    painter->EndFrame();
    const Image written = LoadPng(file);
    ASSERT_EQ(written.width, width);
    ASSERT_EQ(written.height, height);
    EXPECT_EQ(written.rgba, frame.rgba) << width << "x" << height;
    EXPECT_TRUE(PixelIs(written, 1, 1, {255, 0, 0, 255}));
    // The top right corner lies outside both the clip and the shapes, so the exact background
    // there shows that the file holds the whole frame.
    EXPECT_TRUE(PixelIs(written, width - 1, height - 1, {10, 200, 30, 255}, 0));
  }
  std::filesystem::remove_all(dir);
}

TEST_F(SdlRenderTest, RefusesBadTexturesAndUpdatesOfAnotherSize) {
  LogCapture log;
  EXPECT_EQ(backend->CreateTexture(Image()), kNoTexture);
  const TextureId tex = backend->CreateTexture(Image(4, 4));
  // One pixel wider is enough to be refused: an update replaces the contents and never changes the
  // size.
  EXPECT_FALSE(backend->UpdateTexture(tex, Image(5, 4)));
  EXPECT_TRUE(backend->UpdateTexture(tex, Image(4, 4)));
  // The exact count also shows that the accepted create and update log nothing.
  EXPECT_EQ(log.lines().size(), 2u);  // one line per refusal
}

// A small scene as the game draws it: a panel, sprites (one turned, one mirrored and tinted),
// a glyph sprite, a track line and a ring outline.
Image DrawTestScene(SdlRenderBackend& backend) {
  // A library of its own keeps the scene independent of whatever sprites other tests put in the
  // shared one.
  SpriteLibrary library;
  SpriteDef panel;
  panel.name = "panel";
  panel.shape = SpriteShape::RoundedRect;
  panel.width = panel.height = 48;
  panel.radius = 16;
  panel.fill = Color::FromBytes(255, 255, 255);
  panel.fillBottom = Color::FromBytes(200, 200, 210);
  // Borders of 18 hold the rounded corners of radius 16 and leave 48 - 36 = 12 pixels in the
  // middle to stretch. On the 144 by 56 panel below, that middle grows to 108 by 20 while the
  // corners keep their shape.
  panel.border = {18, 18, 18, 18};
  library.Add(panel);
  SpriteDef circle;
  circle.name = "circle";
  circle.shape = SpriteShape::Circle;
  circle.width = circle.height = 32;
  circle.fill = Color::white();
  library.Add(circle);
  SpriteDef glyph;
  glyph.name = "enemy";
  glyph.isGlyph = true;
  glyph.glyph = "\xF0\x9F\x90\x8C";
  glyph.width = glyph.height = 40;
  glyph.placeholderColor = Color::FromBytes(140, 100, 80);
  library.Add(glyph);

  TextureCache textures(backend);
  Painter painter(backend);
  painter.BeginFrame(Color::FromBytes(40, 60, 50));
  const auto p = library.Get("panel");
  painter.DrawNineSlice(textures.Get(*p), {8, 8, 144, 56}, {48, 48}, p->border, 1,
                        {90, 140, 220, 255});
  const Vector2 track[] = {{10, 150}, {60, 120}, {110, 160}, {150, 120}};
  painter.DrawPolyline(track, 6, {250, 220, 120, 255}, false);
  const TextureId circleTex = textures.Get(*library.Get("circle"));
  painter.DrawRotatedQuad(circleTex, {40, 100}, {32, 32}, 0, {0.5f, 0.5f}, {}, {230, 80, 80, 255});
  painter.DrawRotatedQuad(circleTex, {80, 100}, {40, 20}, 30, {0.5f, 0.5f}, {},
                          {80, 230, 120, 200});
  painter.DrawRotatedQuad(textures.Get(*library.Get("enemy")), {125, 100}, {40, 40}, 0,
                          {0.5f, 0.5f}, UvRect{}.Flipped(true, false), {255, 255, 255, 255});
  painter.DrawCircleOutline({80, 36}, 18, 3, {255, 255, 255, 255});
  painter.FillCircle({80, 36}, 6, {30, 30, 30, 255});
  Image frame = painter.ReadPixels();
  painter.EndFrame();
  return frame;
}

TEST(SdlGoldenTest, SmallSceneMatchesTheGoldenScreenshot) {
  // The baker is set on the class and not on one library, so this also governs the local library
  // inside DrawTestScene and must come before it.
  SpriteLibrary::SetGlyphBaker(nullptr);  // the stand-in circle, the same on every machine
  // Large enough for the whole scene, whose track reaches x 150 and y 160.
  auto backend = SdlRenderBackend::CreateHeadless(160, 180);
  ASSERT_NE(backend, nullptr);
  const Image frame = DrawTestScene(*backend);
  const GoldenResult result = CheckGolden(
      frame, std::string(HUBLINE_SOURCE_DIR) + "/tests/fixtures/golden/render_scene.png",
      HUBLINE_TEST_OUTPUT_DIR, "render_scene", 8, 40);
  EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
}  // namespace engine
