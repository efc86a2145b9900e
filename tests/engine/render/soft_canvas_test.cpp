// The canvas's wide paths against one-pixel-at-a-time references: tinted copies must blend
// exactly as a scalar tint-then-blend would, and turned sprites, whose texel positions are
// stepped along each row, must sample what a fresh sample at every pixel centre gives.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/render/soft_canvas.h"

namespace engine {
namespace {

uint32_t Mul255(uint32_t a, uint32_t b) {
  const uint32_t x = a * b + 128;
  return (x + (x >> 8)) >> 8;
}

uint32_t ReferenceTint(uint32_t s, Color32 m) {
  return (Mul255(s >> 24, m.a) << 24) | (Mul255((s >> 16) & 255, m.r) << 16) |
         (Mul255((s >> 8) & 255, m.g) << 8) | Mul255(s & 255, m.b);
}

// Source-over with straight alpha, as SDL's blend mode.
uint32_t ReferenceBlend(uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24, ia = 255 - a;
  uint32_t out = (a + Mul255(d >> 24, ia)) << 24;
  for (int shift : {0, 8, 16}) {
    const uint32_t x = ((s >> shift) & 255) * a + ((d >> shift) & 255) * ia + 128;
    out |= (((x + (x >> 8)) >> 8) & 255) << shift;
  }
  return out;
}

struct Noise {
  uint32_t seed = 777;
  uint32_t operator()() { return seed = seed * 1664525u + 1013904223u; }
};

int ChannelDifference(uint32_t p, uint32_t q) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 255) -
                                     static_cast<int>((q >> shift) & 255)));
  }
  return worst;
}

TEST(SoftCanvasTintTest, TintedCopiesBlendEveryPixelExactly) {
  // Every alpha, transparent and opaque runs, a width that is not a multiple of four, tints
  // that keep, darken, see through and hide.
  const int w = 39, h = 7;
  Noise next;
  std::vector<uint32_t> src(w * h), base(w * h);
  for (int i = 0; i < w * h; ++i) {
    const uint32_t roll = next() >> 24;
    const uint32_t alpha = roll < 40 ? 0 : roll < 80 ? 255 : next() >> 24;
    src[i] = (alpha << 24) | (next() & 0xFFFFFFu);
    base[i] = next();
  }
  std::vector<uint32_t> spans;
  SoftCanvas::RowSpans(src.data(), w, h, spans);
  const Color32 tints[] = {{255, 255, 255, 255}, {255, 128, 0, 200}, {17, 250, 96, 255},
                           {255, 255, 255, 1},   {0, 0, 0, 0},       {200, 200, 200, 128}};
  for (const Color32 tint : tints) {
    for (const bool nearest : {false, true}) {
      std::vector<uint32_t> dst = base;
      SoftCanvas canvas(dst.data(), w, h, w);
      if (nearest) {
        canvas.CopyPictureNearest({src.data(), w, h, spans.data()}, {0, 0, w, h}, tint);
      } else {
        canvas.CopyPicture({src.data(), w, h, spans.data()}, 0, 0, {0, 0, w, h}, tint);
      }
      for (int i = 0; i < w * h; ++i) {
        ASSERT_EQ(dst[i], ReferenceBlend(base[i], ReferenceTint(src[i], tint)))
            << "pixel " << i << " tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b)
            << "," << int(tint.a) << (nearest ? " nearest" : " copy");
      }
    }
  }
}

TEST(SoftCanvasPictureTest, RgbaBecomesArgbWordForWord) {
  // Lengths around the four-pixel step; every byte distinct so a swapped lane shows.
  for (const size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{9}}) {
    std::vector<uint8_t> rgba(count * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + 1);
    std::vector<uint32_t> out(count + 1, 0xDEADBEEFu);
    SoftCanvas::FromRgba(rgba.data(), count, out.data());
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* p = &rgba[i * 4];
      EXPECT_EQ(out[i],
                (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2])
          << i << " of " << count;
    }
    EXPECT_EQ(out[count], 0xDEADBEEFu) << "wrote past the end";
  }
}

TEST(SoftCanvasPictureTest, RowSpansBoundWhatIsNotClear) {
  struct Case {
    int width;
    std::vector<int> seen;  // columns with some alpha
    uint32_t first, last;
  };
  const Case cases[] = {
      {9, {}, 9, 9},         // all clear: an empty span at the end
      {9, {0}, 0, 1},        // first column only
      {9, {8}, 8, 9},        // last column only
      {9, {4}, 4, 5},        // one in the middle, between the four-pixel steps
      {9, {3, 4}, 3, 5},     // across a step
      {13, {1, 11}, 1, 12},  // clear inside the span stays inside it
      {3, {0, 1, 2}, 0, 3},  // narrower than a step
      {8, {0, 1, 2, 3, 4, 5, 6, 7}, 0, 8},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> row(static_cast<size_t>(c.width), 0x00FFFFFFu);  // clear, not black
    for (int x : c.seen) row[static_cast<size_t>(x)] = 0x01000000u;
    std::vector<uint32_t> spans;
    SoftCanvas::RowSpans(row.data(), c.width, 1, spans);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0] & 0xFFFFu, c.first) << "width " << c.width;
    EXPECT_EQ(spans[0] >> 16, c.last) << "width " << c.width;
  }
}

// A picture drawn as a quad turned by `degrees` and scaled by `scale` about the canvas centre,
// through two triangles, as the painter hands a turned sprite over.
struct TurnCase {
  float degrees, scale;
  int pictureWidth, pictureHeight, canvasWidth, canvasHeight;
  Color32 tint;
};

TEST(SoftCanvasTurnTest, TurnedSpritesSampleAsAFreshSampleAtEveryPixel) {
  const TurnCase cases[] = {
      {20, 1, 40, 30, 96, 96, {255, 255, 255, 255}},
      {3, 2.5f, 40, 30, 160, 160, {255, 128, 0, 200}},    // magnified, tinted
      {-30, 0.5f, 40, 30, 48, 48, {255, 255, 255, 255}},  // shrunk
      {1, 4, 256, 6, 1100, 64, {255, 255, 255, 255}},     // rows a thousand pixels long
      {90, 1, 16, 12, 40, 40, {90, 255, 255, 255}},
  };
  for (const TurnCase& c : cases) {
    const int pw = c.pictureWidth, ph = c.pictureHeight;
    Noise next;
    std::vector<uint32_t> picture(pw * ph);
    for (int y = 0; y < ph; ++y) {
      for (int x = 0; x < pw; ++x) {
        // Smooth ramps plus noise, alpha mostly opaque with see-through patches, clear margins
        // (whose colour must not show) and a clear notch.
        const bool clear = x < 3 || y < 2 || x >= pw - 3 || (y == ph / 2 && x < pw / 2);
        const uint32_t alpha = clear ? 0 : (x + y) % 7 == 0 ? 90 : 255;
        const uint32_t r = (x * 255 / pw) & 255, g = (y * 255 / ph) & 255;
        picture[y * pw + x] = (alpha << 24) | (r << 16) | (g << 8) | (next() >> 24);
      }
    }
    std::vector<uint32_t> spans;
    SoftCanvas::RowSpans(picture.data(), pw, ph, spans);
    const SoftPicture texture{picture.data(), pw, ph, spans.data()};
    const float rad = c.degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(rad) * c.scale, sn = std::sin(rad) * c.scale;
    const float cx = c.canvasWidth * 0.5f, cy = c.canvasHeight * 0.5f;
    // Texel position (tx, ty) lands on the canvas at centre + R * (t - size / 2).
    auto place = [&](float tx, float ty) {
      const float dx = tx - pw * 0.5f, dy = ty - ph * 0.5f;
      return Vector2{cx + cs * dx - sn * dy, cy + sn * dx + cs * dy};
    };
    const CanvasVertex corners[4] = {
        {place(0, 0), c.tint, {0, 0}},
        {place(static_cast<float>(pw), 0), c.tint, {1, 0}},
        {place(static_cast<float>(pw), static_cast<float>(ph)), c.tint, {1, 1}},
        {place(0, static_cast<float>(ph)), c.tint, {0, 1}},
    };
    const uint32_t background = 0xFF203040u;
    std::vector<uint32_t> pixels(static_cast<size_t>(c.canvasWidth) * c.canvasHeight, background);
    SoftCanvas canvas(pixels.data(), c.canvasWidth, c.canvasHeight, c.canvasWidth);
    canvas.FillTriangle(corners[0], corners[1], corners[2], texture);
    canvas.FillTriangle(corners[0], corners[2], corners[3], texture);

    int worst = 0, checked = 0;
    for (int y = 0; y < c.canvasHeight; ++y) {
      for (int x = 0; x < c.canvasWidth; ++x) {
        // Back from the pixel centre to the texel position it shows.
        const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
        const float k = 1.0f / (c.scale * c.scale);
        const float tx = (cs * dx + sn * dy) * k + pw * 0.5f;
        const float ty = (-sn * dx + cs * dy) * k + ph * 0.5f;
        const uint32_t got = pixels[static_cast<size_t>(y) * c.canvasWidth + x];
        const float margin = 1.0f / c.scale;  // a pixel's width inside the edge, in texels
        if (tx < margin || ty < margin || tx > pw - margin || ty > ph - margin) {
          if (tx < -margin || ty < -margin || tx > pw + margin || ty > ph + margin) {
            ASSERT_EQ(got, background) << "outside the quad at " << x << "," << y;
          }
          continue;  // along the edge: drawn or not, as the edge rule says
        }
        // A position on a rounding tie may go either way: the nearest of the two counts.
        int best = 255;
        for (const float ex : {-1e-3f, 0.0f, 1e-3f}) {
          for (const float ey : {-1e-3f, 0.0f, 1e-3f}) {
            const uint32_t want = ReferenceBlend(
                background, ReferenceTint(SoftCanvas::Sample(texture, tx + ex, ty + ey), c.tint));
            best = std::min(best, ChannelDifference(got, want));
          }
        }
        worst = std::max(worst, best);
        ++checked;
      }
    }
    EXPECT_GT(checked, pw * ph * c.scale * c.scale / 2) << c.degrees;
    // Texel positions stepped in fixed point differ from fresh float samples by rounding only.
    EXPECT_LE(worst, 2) << "turned " << c.degrees << " scale " << c.scale;
  }
}

// The corners of a w x h quad turned by `degrees` about (cx, cy), in the painter's order.
std::array<Vector2, 4> TurnedCorners(float degrees, float cx, float cy, float w, float h) {
  const float rad = degrees * 3.14159265f / 180.0f;
  const Vector2 ex{std::cos(rad) * w * 0.5f, std::sin(rad) * w * 0.5f};
  const Vector2 ey{-std::sin(rad) * h * 0.5f, std::cos(rad) * h * 0.5f};
  const Vector2 c{cx, cy};
  return {c - ex - ey, c + ex - ey, c + ex + ey, c - ex + ey};
}

TEST(SoftCanvasTurnTest, TurnedQuadsCoverEveryPixelOnceWithNoSeamOnTheDiagonal) {
  // A see-through quad at awkward angles and places: a pixel drawn twice comes out darker, a
  // pixel missed stays the background. Every centre well inside must be drawn exactly once,
  // every centre well outside untouched, by the quad and by its two triangles alike, the
  // centres lying exactly on the shared diagonal included (an upright square at .4 and .6,
  // as a menu icon came, has a row of them: its triangles once left them out).
  const std::array<Vector2, 4> quads[] = {
      TurnedCorners(45, 40.3f, 33.7f, 30, 30),
      TurnedCorners(45, 32, 32, 21.5f, 21.5f),
      TurnedCorners(3, 41.1f, 29.9f, 50, 12),
      TurnedCorners(-30, 30, 36, 17, 40),
      TurnedCorners(90, 32.5f, 32.5f, 20, 9),
      TurnedCorners(137, 35.2f, 31.4f, 26, 33),
      TurnedCorners(45, 36.1f, 35.3f, 60, 1.2f),  // a thin line
      {{{285.6f, 623.6f}, {285.6f, 592.4f}, {254.4f, 592.4f}, {254.4f, 623.6f}}},
      {{{14.4f, 9.6f}, {50.6f, 9.6f}, {50.6f, 45.8f}, {14.4f, 45.8f}}},
  };
  const uint32_t background = 0xFF000000u, once = 0xFF808080u;
  const Color32 half{255, 255, 255, 128};
  const int size = 640;
  std::vector<uint32_t> quad(size * size), pair(size * size);
  for (const auto& p : quads) {
    std::fill(quad.begin(), quad.end(), background);
    std::fill(pair.begin(), pair.end(), background);
    const CanvasVertex a{p[0], half, {0, 1}}, b{p[1], half, {1, 1}}, c{p[2], half, {1, 0}},
        d{p[3], half, {0, 0}};
    SoftCanvas quadCanvas(quad.data(), size, size, size), pairCanvas(pair.data(), size, size, size);
    ASSERT_TRUE(quadCanvas.FillQuad(a, b, c, d, {}));
    pairCanvas.FillTriangle(a, b, c, {});
    pairCanvas.FillTriangle(a, c, d, {});
    // +1 when the corners run the way that makes an inside point's cross products positive.
    const double turn =
        (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x) > 0 ? 1 : -1;
    int drawn = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const size_t i = static_cast<size_t>(y) * size + x;
        // How far inside every edge the pixel centre lies (negative outside), in pixels.
        double inside = 1e9;
        for (int k = 0; k < 4; ++k) {
          const Vector2 from = p[k], to = p[(k + 1) % 4];
          const double ex = to.x - from.x, ey = to.y - from.y;
          const double cross = ex * (y + 0.5 - from.y) - ey * (x + 0.5 - from.x);
          inside = std::min(inside, cross * turn / std::hypot(ex, ey));
        }
        ASSERT_TRUE(quad[i] == background || quad[i] == once) << "drawn twice at " << x << "," << y;
        if (inside > 0.01) {
          ASSERT_EQ(quad[i], once) << p[0].x << ": missed " << x << "," << y;
        }
        if (inside < -0.01) {
          ASSERT_EQ(quad[i], background) << x << "," << y;
        }
        ASSERT_EQ(pair[i], quad[i]) << p[0].x << ": the triangles differ at " << x << "," << y;
        drawn += quad[i] == once;
      }
    }
    EXPECT_GT(drawn, 0);
  }
}

TEST(SoftCanvasTurnTest, QuadsThatAreNotEvenSpritesAreLeftToTheTriangles) {
  std::vector<uint32_t> pixels(16 * 16, 0xFF000000u);
  SoftCanvas canvas(pixels.data(), 16, 16, 16);
  const Color32 white{}, red{255, 0, 0, 255};
  const CanvasVertex a{{1, 1}, white, {0, 0}}, b{{9, 1}, white, {1, 0}}, c{{9, 9}, white, {1, 1}},
      d{{1, 9}, white, {0, 1}};
  CanvasVertex kite = d, shaded = d, warped = d;
  kite.position = {0, 12};
  shaded.color = red;
  warped.uv = {0.2f, 1};
  EXPECT_FALSE(canvas.FillQuad(a, b, c, kite, {}));
  EXPECT_FALSE(canvas.FillQuad(a, b, c, shaded, {}));
  EXPECT_FALSE(canvas.FillQuad(a, b, c, warped, {}));
  for (uint32_t p : pixels) ASSERT_EQ(p, 0xFF000000u) << "a refused quad drew";
}

TEST(SoftCanvasTurnTest, FarOffTexturePositionsStillDrawTheEdgeTexels) {
  // A quad whose picture coordinates run far past the picture: every pixel shows an edge
  // texel (positions clamp), nothing reads outside the picture, the clip holds.
  const uint32_t picture[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  const SoftPicture texture{picture, 2, 2, nullptr};
  std::vector<uint32_t> pixels(32 * 32, 0xFF000000u);
  SoftCanvas canvas(pixels.data(), 32, 32, 32);
  const CanvasRect clip{2, 2, 28, 28};
  canvas.SetClip(&clip);
  const Color32 white{};
  const CanvasVertex a{{0.3f, 0.2f}, white, {-5e6f, -5e6f}}, b{{31.7f, 1}, white, {5e6f, -5e6f}},
      c{{30.5f, 31.5f}, white, {5e6f, 5e6f}};
  canvas.FillTriangle(a, b, c, texture);
  const CanvasVertex d{{1, 1}, white, {-3, 0}}, e{{31, 2}, white, {4, 0.2f}},
      f{{2, 31}, white, {-3, 1}};
  canvas.FillTriangle(d, e, f, texture);
  int drawn = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const uint32_t p = pixels[y * 32 + x];
      const bool inClip = x >= 2 && y >= 2 && x < 30 && y < 30;
      if (!inClip) {
        ASSERT_EQ(p, 0xFF000000u) << x << "," << y;
      } else if (p != 0xFF000000u) {
        ++drawn;
      }
    }
  }
  EXPECT_GT(drawn, 28 * 28 / 2);
}

}  // namespace
}  // namespace engine
