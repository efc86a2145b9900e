// Axis-aligned quads are recognised and copied as rectangles; the result must be the pixels
// the triangle path gives, texel for texel, mirrored or not, and turned quads stay triangles.
#include <gtest/gtest.h>

#include "engine/render/axis_quad.h"
#include "engine/render/painter.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/soft_canvas.h"

namespace engine {
namespace {

std::array<Vertex, 4> Quad(float x0, float y0, float x1, float y1, UvRect uv, Color32 c) {
  return {Vertex{{x0, y0}, c, {uv.u0, uv.v1}}, Vertex{{x1, y0}, c, {uv.u1, uv.v1}},
          Vertex{{x1, y1}, c, {uv.u1, uv.v0}}, Vertex{{x0, y1}, c, {uv.u0, uv.v0}}};
}
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

TEST(AxisQuadTest, MatchesOnlyUnturnedOneColourQuadsInThePaintersOrder) {
  const Color32 white{255, 255, 255, 255};
  const auto plain = Quad(2, 3, 10, 7, {}, white);
  const auto match = MatchAxisQuad(plain, kQuadIndices, 0);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->left, 2);
  EXPECT_EQ(match->top, 7);
  EXPECT_EQ(match->vTop, 0);

  // A negative scale puts the corners the other way round: same rectangle, mirrored picture.
  const auto mirrored = Quad(10, 3, 2, 7, {}, white);
  const auto m = MatchAxisQuad(mirrored, kQuadIndices, 0);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->left, 2);
  EXPECT_GT(m->uLeft, m->uRight);

  auto turned = plain;
  turned[2].position.x += 0.5f;
  auto shaded = plain;
  shaded[3].color = {0, 0, 0, 255};
  const int otherOrder[6] = {0, 1, 2, 2, 3, 0};
  EXPECT_FALSE(MatchAxisQuad(turned, kQuadIndices, 0));
  EXPECT_FALSE(MatchAxisQuad(shaded, kQuadIndices, 0));
  EXPECT_FALSE(MatchAxisQuad(plain, otherOrder, 0));
  EXPECT_FALSE(MatchAxisQuad(plain, std::span<const int>(kQuadIndices, 3), 0));
}

TEST(AxisQuadTest, CopyPlanCoversPixelCentresAndRefusesPartTexels) {
  struct Case {
    float from, to;
    int begin, end;
  };
  // A pixel is covered when its centre lies in [from, to).
  const Case spans[] = {{0, 4, 0, 4}, {0.4f, 4.4f, 0, 4}, {0.6f, 4.6f, 1, 5}, {2.2f, 2.4f, 2, 2}};
  for (const Case& c : spans) {
    const PixelSpan s = CoveredPixels(c.from, c.to);
    EXPECT_EQ(s.begin, c.begin) << c.from;
    EXPECT_EQ(s.end, c.end) << c.to;
  }
  AxisQuad q;
  q.left = 1, q.right = 9, q.bottom = 2, q.top = 6;
  q.uLeft = 0.75f, q.uRight = 0.25f;  // mirrored half of an 8-texel picture
  const auto plan = PlanQuadCopy(q, 8, 4, 20);
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->dstY, 20 - 6);  // top-down rows
  EXPECT_EQ(plan->srcX, 2);
  EXPECT_EQ(plan->srcWidth, 4);
  EXPECT_TRUE(plan->flipX);
  q.uRight = 0.3f;  // 2.4 texels: not a whole texel
  EXPECT_FALSE(PlanQuadCopy(q, 8, 4, 20));
  EXPECT_TRUE(PlanQuadCopy(q, 0, 0, 20));  // untextured: any rectangle
}

TEST(SoftCanvasTest, SharedEdgesAreFilledOnceAndClipHolds) {
  std::vector<uint32_t> pixels(16 * 16, 0xFF000000u);
  SoftCanvas canvas(pixels.data(), 16, 16, 16);
  // Two half-alpha triangles making one square: a doubled diagonal would come out brighter.
  const Color32 half{255, 255, 255, 128};
  const CanvasVertex a{{1, 1}, half, {}}, b{{13, 1}, half, {}}, c{{13, 13}, half, {}},
      d{{1, 13}, half, {}};
  canvas.FillTriangle(a, b, c, {});
  canvas.FillTriangle(a, c, d, {});
  int lit = 0;
  for (uint32_t p : pixels) {
    if (p != 0xFF000000u) {
      EXPECT_EQ(p & 0xFFu, 128u);
      ++lit;
    }
  }
  EXPECT_EQ(lit, 12 * 12);
  const CanvasRect clip{0, 0, 4, 4};
  canvas.SetClip(&clip);
  canvas.FillRect({0, 0, 16, 16}, {0, 255, 0, 255});
  EXPECT_EQ(pixels[3 * 16 + 3], 0xFF00FF00u);
  EXPECT_NE(pixels[5 * 16 + 5], 0xFF00FF00u);
}

// Draws a 4x4 picture of distinct texels four ways through the headless backend and checks
// that the copies (what the painter's quads become) equal the triangle path's pixels.
// Source-over with straight alpha, one pixel at a time, as the canvas must blend.
uint32_t ReferenceBlend(uint32_t d, uint32_t s) {
  auto mul = [](uint32_t a, uint32_t b) {
    uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
  };
  const uint32_t a = s >> 24, ia = 255 - a;
  uint32_t out = (a + mul(d >> 24, ia)) << 24;
  for (int shift : {0, 8, 16}) {
    uint32_t x = ((s >> shift) & 255) * a + ((d >> shift) & 255) * ia + 128;
    out |= (((x + (x >> 8)) >> 8) & 255) << shift;
  }
  return out;
}

TEST(SoftCanvasTest, CopiesBlendEveryPixelExactlyAndSkipTransparentEnds) {
  // Rows with transparent ends, opaque runs and every alpha in between, at widths that are not
  // a multiple of four, so both the wide and the one-by-one paths are used.
  const int w = 37, h = 9;
  std::vector<uint32_t> src(w * h), dst(w * h), want(w * h);
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t alpha = (x < y || x > w - 3) ? 0 : (x % 5 == 0 ? 255 : next() >> 24);
      src[y * w + x] = (alpha << 24) | (next() & 0xFFFFFFu);
      dst[y * w + x] = want[y * w + x] = next();
    }
  }
  for (int i = 0; i < w * h; ++i) want[i] = ReferenceBlend(want[i], src[i]);
  std::vector<uint32_t> spans;
  SoftCanvas::RowSpans(src.data(), w, h, spans);
  SoftCanvas canvas(dst.data(), w, h, w);
  canvas.CopyPicture({src.data(), w, h, spans.data()}, 0, 0, {0, 0, w, h}, Color32{});
  for (int i = 0; i < w * h; ++i) ASSERT_EQ(dst[i], want[i]) << "pixel " << i;
  EXPECT_EQ(spans[3] & 0xFFFFu, 3u) << "first visible column of row 3";
  EXPECT_EQ(spans[3] >> 16, static_cast<uint32_t>(w - 2));
}

TEST(SdlFastPathTest, CopiedQuadsMatchTrianglesTexelForTexel) {
  auto backend = SdlRenderBackend::CreateHeadless(24, 24);
  ASSERT_NE(backend, nullptr);
  Image picture(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = picture.pixel(x, y);
      p[0] = static_cast<uint8_t>(x * 80), p[1] = static_cast<uint8_t>(y * 80), p[2] = 40;
      p[3] = x == 3 ? 128 : 255;
    }
  }
  const TextureId tex = backend->CreateTexture(picture);
  const int otherOrder[6] = {0, 1, 2, 2, 3, 0};  // same triangles, not recognised as a quad
  const UvRect uvs[] = {UvRect{}, UvRect{}.Flipped(true, false), UvRect{}.Flipped(false, true)};
  const Color32 tints[] = {{255, 255, 255, 255}, {255, 128, 0, 200}};
  for (const UvRect& uv : uvs) {
    for (const Color32 tint : tints) {
      const auto quad = Quad(4, 4, 8, 8, uv, tint);     // 1:1
      const auto big = Quad(10, 10, 22, 22, uv, tint);  // three times the size
      Image frames[2];
      for (int path = 0; path < 2; ++path) {
        backend->BeginFrame(Color::FromBytes(10, 20, 30));
        const std::span<const int> indices =
            path == 0 ? std::span<const int>(kQuadIndices) : std::span<const int>(otherOrder);
        backend->DrawTriangles(tex, quad, indices);
        backend->DrawTriangles(tex, big, indices);
        frames[path] = backend->ReadPixels();
        EXPECT_EQ(backend->frameStats().rectCopies, path == 0 ? 2 : 0);
        backend->EndFrame();
      }
      int worst = 0;
      for (size_t i = 0; i < frames[0].rgba.size(); ++i) {
        worst = std::max(worst, std::abs(frames[0].rgba[i] - frames[1].rgba[i]));
      }
      EXPECT_LE(worst, 2) << "u0 " << uv.u0 << " v0 " << uv.v0 << " tint " << int(tint.g);
      // The 1:1 copy shows every texel, the last row included: texel (0, 3) is green 240.
      if (tint.a == 255) {
        const bool flipX = uv.u0 != 0, flipY = uv.v0 != 0;
        EXPECT_EQ(frames[0].pixel(flipX ? 7 : 4, flipY ? 16 : 19)[1], 240);
      }
    }
  }
}

}  // namespace
}  // namespace engine
