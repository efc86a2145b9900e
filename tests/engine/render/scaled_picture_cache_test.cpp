// Ready-sized pictures of the software canvas: a steady size is resampled once, a changing
// size is drawn from size steps and gets its exact copy back once it holds, copies go least
// recently used first, and a drawn frame of a pulsing sprite looks like the exact one.
#include "engine/render/scaled_picture_cache.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sdl_render_backend.h"
#include "engine/render/soft_canvas.h"

namespace engine {
namespace {

struct Source {
  int width = 32, height = 32;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(32 * 32);
  Source() {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels[y * width + x] = 0xFF000000u | (uint32_t(x * 8) << 16) | (uint32_t(y * 8) << 8);
  }
  SoftPicture view() const { return {pixels.data(), width, height}; }
};

ScaledPictureCache::Key KeyOf(int texture, int width, int height) {
  return {texture, 0, 0, 0, 32, 32, width, height};
}

TEST(ScaledPictureCacheTest, SizeStepsRiseByAboutANinthAndCoverEverySize) {
  int previous = 0;
  for (int size = 1; size <= 4096; ++size) {
    const int step = ScaledPictureCache::StepAtOrAbove(size);
    ASSERT_GE(step, size);
    ASSERT_LE(step, std::max(size, static_cast<int>(std::ceil(size * 1.0906))) + 1) << size;
    ASSERT_GE(step, previous) << "steps never go down";
    EXPECT_EQ(ScaledPictureCache::StepAtOrAbove(step), step) << "a step is its own step";
    previous = step;
  }
  EXPECT_EQ(ScaledPictureCache::StepAtOrAbove(12), 12);
}

TEST(ScaledPictureCacheTest, SteadySizesAreExactAndChangingOnesUseStepsUntilTheyHold) {
  const Source source;
  ScaledPictureCache cache;
  int64_t frame = 1;
  // First sight: two instances at two sizes in one frame both get exact copies.
  EXPECT_EQ(cache.Get(KeyOf(1, 40, 40), source.view(), frame).width, 40);
  EXPECT_EQ(cache.Get(KeyOf(1, 50, 50), source.view(), frame).width, 50);
  EXPECT_EQ(cache.resamples(), 2);
  // The same sizes the next frames: nothing is resampled.
  for (frame = 2; frame < 5; ++frame) {
    cache.Get(KeyOf(1, 40, 40), source.view(), frame);
    cache.Get(KeyOf(1, 50, 50), source.view(), frame);
  }
  EXPECT_EQ(cache.resamples(), 2);

  // A scale tween: a new size every frame. Sizes within one step share a copy.
  const int64_t before = cache.resamples();
  std::vector<int> drawnWidths;
  for (int size = 60; size < 80; ++size, ++frame) {
    const auto& p = cache.Get(KeyOf(1, size, size), source.view(), frame);
    EXPECT_EQ(p.width, ScaledPictureCache::StepAtOrAbove(size)) << size;
    drawnWidths.push_back(p.width);
  }
  EXPECT_LE(cache.resamples() - before, 5) << "20 sizes, a handful of steps";

  // The tween ends at 80: one frame from the step, then the exact copy.
  EXPECT_NE(cache.Get(KeyOf(1, 80, 80), source.view(), frame++).width, 80);
  EXPECT_EQ(cache.Get(KeyOf(1, 80, 80), source.view(), frame++).width, 80);
  EXPECT_EQ(cache.Get(KeyOf(1, 80, 80), source.view(), frame++).width, 80);
  // A size of the tween comes round again: exact from then on.
  EXPECT_EQ(cache.Get(KeyOf(1, 65, 65), source.view(), frame++).width, 65);
  const int64_t made = cache.resamples();
  EXPECT_EQ(cache.Get(KeyOf(1, 65, 65), source.view(), frame++).width, 65);
  EXPECT_EQ(cache.resamples(), made);

  // Another texture is its own source: its first sizes are exact.
  EXPECT_EQ(cache.Get(KeyOf(2, 61, 61), source.view(), frame).width, 61);
}

TEST(ScaledPictureCacheTest, CopiesGoLeastRecentlyUsedFirstAndWhenLongUnused) {
  const Source source;
  const size_t copyBytes = 40 * 40 * 4;
  ScaledPictureCache cache(copyBytes * 3);
  cache.Get(KeyOf(1, 40, 40), source.view(), 1);
  cache.Get(KeyOf(2, 40, 40), source.view(), 1);
  cache.Get(KeyOf(3, 40, 40), source.view(), 1);
  cache.Get(KeyOf(1, 40, 40), source.view(), 2);  // texture 1 is used again: 2 is now the oldest
  cache.Get(KeyOf(4, 40, 40), source.view(), 2);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.bytes(), copyBytes * 3);
  const int64_t made = cache.resamples();
  cache.Get(KeyOf(1, 40, 40), source.view(), 3);
  cache.Get(KeyOf(3, 40, 40), source.view(), 3);
  EXPECT_EQ(cache.resamples(), made) << "1 and 3 stayed";
  cache.Get(KeyOf(2, 40, 40), source.view(), 3);
  EXPECT_EQ(cache.resamples(), made + 1) << "2 went";

  cache.Forget(1);
  EXPECT_EQ(cache.size(), 2u);
  cache.Trim(3 + ScaledPictureCache::kUnusedFrames);
  EXPECT_EQ(cache.size(), 2u) << "used within the limit";
  cache.Trim(4 + ScaledPictureCache::kUnusedFrames);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}

TEST(ScaledPictureCacheTest, ForgettingATextureDropsEveryCopyItStillHas) {
  // Copies of one texture pushed out by the cap and made again, beside another texture's:
  // forgetting the first drops exactly its copies, however they came and went.
  const Source source;
  const size_t copyBytes = 40 * 40 * 4;
  ScaledPictureCache cache(copyBytes * 2);
  cache.Get(KeyOf(1, 40, 40), source.view(), 1);
  cache.Get(KeyOf(2, 40, 40), source.view(), 1);
  cache.Get(KeyOf(3, 40, 40), source.view(), 1);   // pushes 1 out
  cache.Get(KeyOf(1, 40, 40), source.view(), 60);  // back, a while later, pushing 2 out
  ASSERT_EQ(cache.size(), 2u);
  cache.Forget(2);  // has none left
  EXPECT_EQ(cache.size(), 2u);
  cache.Forget(1);
  EXPECT_EQ(cache.size(), 1u);
  const int64_t made = cache.resamples();
  cache.Get(KeyOf(1, 40, 40), source.view(), 120);
  EXPECT_EQ(cache.resamples(), made + 1) << "a forgotten copy is made afresh";
  cache.Forget(3);
  cache.Forget(1);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}

TEST(SoftCanvasTest, NearestCopiesAtTheirOwnSizeEqualPlainCopies) {
  const Source source;
  std::vector<uint32_t> a(48 * 40, 0xFF102030u), b = a;
  SoftCanvas ca(a.data(), 48, 40, 48), cb(b.data(), 48, 40, 48);
  const Color32 tint{200, 255, 100, 180};
  ca.CopyPicture(source.view(), 0, 0, {5, 3, 32, 32}, tint);
  cb.CopyPictureNearest(source.view(), {5, 3, 32, 32}, tint);
  EXPECT_EQ(a, b);
  // Clipped at the canvas edge, and scaled: a 32-texel picture on 16 pixels takes every
  // second texel, the one under each pixel centre.
  std::vector<uint32_t> c(20 * 20, 0);
  SoftCanvas cc(c.data(), 20, 20, 20);
  cc.CopyPictureNearest(source.view(), {10, 10, 16, 16}, Color32{255, 255, 255, 255});
  EXPECT_EQ(c[10 * 20 + 10], source.pixels[1 * 32 + 1]);
  EXPECT_EQ(c[19 * 20 + 19], source.pixels[19 * 32 + 19]);
  EXPECT_EQ(c[9 * 20 + 9], 0u);
}

TEST(SdlScaledDrawTest, AGrowingSpriteStaysCloseToItsExactPictureAndIsNotResampledEachFrame) {
  auto backend = SdlRenderBackend::CreateHeadless(160, 160);
  auto exact = SdlRenderBackend::CreateHeadless(160, 160);
  ASSERT_NE(backend, nullptr);
  ASSERT_NE(exact, nullptr);
  Image picture(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = picture.pixel(x, y);
      p[0] = static_cast<uint8_t>(x * 4), p[1] = static_cast<uint8_t>(y * 4), p[2] = 90;
      p[3] = 255;
    }
  }
  const TextureId tex = backend->CreateTexture(picture);
  const TextureId exactTex = exact->CreateTexture(picture);
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  auto quad = [](float side) {
    const float x0 = 20, y0 = 20, x1 = 20 + side, y1 = 20 + side;
    const Color32 c{255, 255, 255, 255};
    return std::array<Vertex, 4>{Vertex{{x0, y0}, c, {0, 1}}, Vertex{{x1, y0}, c, {1, 1}},
                                 Vertex{{x1, y1}, c, {1, 0}}, Vertex{{x0, y1}, c, {0, 0}}};
  };
  int worst = 0;
  for (int frame = 0; frame < 40; ++frame) {
    const auto q = quad(static_cast<float>(100 + frame));  // a spawn tween: a new size each frame
    backend->BeginFrame(Color::FromBytes(0, 0, 0));
    backend->DrawTriangles(tex, q, indices);
    const Image drawn = backend->ReadPixels();
    backend->EndFrame();
    // The same frame drawn on a fresh backend is always an exact resample.
    exact->BeginFrame(Color::FromBytes(0, 0, 0));
    exact->DrawTriangles(exactTex, q, indices);
    const Image want = exact->ReadPixels();
    exact->EndFrame();
    for (size_t i = 0; i < drawn.rgba.size(); ++i)
      worst = std::max(worst, std::abs(drawn.rgba[i] - want.rgba[i]));
    exact = SdlRenderBackend::CreateHeadless(160, 160);
    ASSERT_NE(exact, nullptr);
    ASSERT_EQ(exact->CreateTexture(picture), exactTex);
  }
  EXPECT_LE(worst, 12) << "a step is at most a ninth larger than the drawn size";
  EXPECT_LT(backend->scaledPictures().resamples(), 10) << "40 frames, 40 sizes";
}

}  // namespace
}  // namespace engine
