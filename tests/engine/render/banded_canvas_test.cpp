// Drawing in bands on several threads must give the very bytes one thread gives: a busy frame
// of every kind of draw, clips carried over from one flush to the next, and through the
// backend, a texture changed in the middle of a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/banded_canvas.h"
#include "engine/render/scaled_picture_cache.h"
#include "engine/render/sdl_render_backend.h"

namespace engine {
namespace {

struct Noise {
  uint32_t seed = 4242;
  uint32_t operator()() { return seed = seed * 1664525u + 1013904223u; }
  float Unit() { return static_cast<float>((*this)() >> 8) / 16777216.0f; }
  int Below(int n) { return static_cast<int>(((*this)() >> 8) % static_cast<uint32_t>(n)); }
};

// A picture with clear borders (so its row spans matter), soft edges and opaque middle.
struct TestPicture {
  int width, height;
  std::vector<uint32_t> pixels, spans;
  TestPicture(int w, int h, Noise& next) : width(w), height(h), pixels(static_cast<size_t>(w * h)) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
        const uint32_t alpha = edge == 0 ? 0 : edge == 1 ? (next() >> 24) : 255;
        pixels[static_cast<size_t>(y * w + x)] = (alpha << 24) | (next() & 0xFFFFFFu);
      }
    }
    SoftCanvas::RowSpans(pixels.data(), w, h, spans);
  }
  SoftPicture view() const { return {pixels.data(), width, height, spans.data()}; }
};

Color32 SomeColour(Noise& next, bool seeThrough) {
  const auto byte = [&] { return static_cast<uint8_t>(next() >> 24); };
  return {byte(), byte(), byte(), seeThrough ? byte() : uint8_t{255}};
}

// Every kind of draw, many crossing band edges and the canvas's edges, under changing clips,
// with flushes in between; drawn into `pixels` (height rows of `width`).
template <typename Canvas>
void DrawBusyFrame(Canvas& canvas, int width, int height, const std::vector<TestPicture>& pictures,
                   bool flushes) {
  Noise next;
  canvas.Clear(Color32{20, 30, 40, 255});
  for (int i = 0; i < 400; ++i) {
    const TestPicture& pic =
        pictures[static_cast<size_t>(next.Below(static_cast<int>(pictures.size())))];
    const int x = next.Below(width + 80) - 40, y = next.Below(height + 80) - 40;
    switch (next.Below(8)) {
      case 0: {
        const int roll = next.Below(4);
        if (roll == 0) {
          canvas.SetClip(nullptr);
        } else {
          // Partly off the canvas, or empty.
          const CanvasRect clip{x - 60, y - 60, next.Below(200), roll == 1 ? 0 : next.Below(260)};
          canvas.SetClip(&clip);
        }
        break;
      }
      case 1:
        canvas.FillRect({x, y, next.Below(90), next.Below(90)}, SomeColour(next, next.Below(2)));
        break;
      case 2: {
        const int w = next.Below(pic.width) + 1, h = next.Below(pic.height) + 1;
        canvas.CopyPicture(pic.view(), pic.width - w, pic.height - h, {x, y, w, h},
                           SomeColour(next, next.Below(2)));
        break;
      }
      case 3:
        canvas.CopyPictureNearest(pic.view(), {x, y, next.Below(120) + 1, next.Below(120) + 1},
                                  SomeColour(next, next.Below(2)));
        break;
      case 4:
      case 5: {
        // A turned sprite: a parallelogram in one colour.
        const float angle = next.Unit() * 6.3f, size = 10 + next.Unit() * 90;
        const Vector2 c{static_cast<float>(x), static_cast<float>(y)};
        const Vector2 u{std::cos(angle) * size, std::sin(angle) * size};
        const Vector2 v{-u.y * 0.7f, u.x * 0.7f};
        const Color32 col = SomeColour(next, next.Below(2));
        const CanvasVertex a{c - u - v, col, {0, 1}}, b{c + u - v, col, {1, 1}},
            cc{c + u + v, col, {1, 0}}, d{c - u + v, col, {0, 0}};
        EXPECT_TRUE(canvas.FillQuad(a, b, cc, d, pic.view()));
        break;
      }
      default: {
        // Loose triangles, colours per corner, textured or not.
        CanvasVertex v[3];
        for (CanvasVertex& corner : v) {
          corner = {{static_cast<float>(x) + next.Unit() * 160 - 80,
                     static_cast<float>(y) + next.Unit() * 160 - 80},
                    SomeColour(next, true),
                    {next.Unit(), next.Unit()}};
        }
        canvas.FillTriangle(v[0], v[1], v[2], next.Below(2) ? pic.view() : SoftPicture{});
        break;
      }
    }
    const bool flushHere = next.Below(50) == 0;  // drawn the same with or without flushes
    if constexpr (requires { canvas.Flush(); }) {
      if (flushes && flushHere) canvas.Flush();
    }
  }
  if constexpr (requires { canvas.Flush(); }) canvas.Flush();
}

TEST(BandedCanvasTest, ABusyFrameInBandsIsByteForByteTheOneThreadFrame) {
  Noise next;
  std::vector<TestPicture> pictures;
  for (int size : {1, 3, 17, 40}) pictures.emplace_back(size, size + 5, next);
  // An odd height: the last band is short. A pitch wider than the canvas.
  const int width = 301, height = 517, pitch = 304;
  std::vector<uint32_t> single(static_cast<size_t>(pitch * height), 0xDEADBEEFu);
  {
    SoftCanvas canvas(single.data(), width, height, pitch);
    DrawBusyFrame(canvas, width, height, pictures, false);
  }
  for (int threads : {1, 2, 4}) {
    for (bool flushes : {false, true}) {
      std::vector<uint32_t> banded(single.size(), 0xDEADBEEFu);
      BandedCanvas canvas(banded.data(), width, height, pitch, threads);
      EXPECT_EQ(canvas.threads(), threads);
      DrawBusyFrame(canvas, width, height, pictures, flushes);
      EXPECT_EQ(canvas.queued(), 0u);
      size_t differing = 0;
      for (size_t i = 0; i < single.size(); ++i) differing += single[i] != banded[i];
      EXPECT_EQ(differing, 0u) << threads << " threads, flushes " << flushes;
    }
  }
}

TEST(BandedCanvasTest, AClipSetBeforeAFlushStillHoldsAfterIt) {
  const int width = 64, height = 256;
  std::vector<uint32_t> pixels(static_cast<size_t>(width * height), 0);
  BandedCanvas canvas(pixels.data(), width, height, width, 4);
  ASSERT_GT(canvas.threads(), 1);
  const CanvasRect clip{0, 100, width, 20};
  canvas.SetClip(&clip);
  canvas.Flush();
  canvas.FillRect({0, 0, width, height}, Color32{255, 0, 0, 255});
  EXPECT_GT(canvas.queued(), 0u);  // queued until flushed
  canvas.Flush();
  for (int y = 0; y < height; ++y) {
    const bool inside = y >= 100 && y < 120;
    EXPECT_EQ(pixels[static_cast<size_t>(y * width)], inside ? 0xFFFF0000u : 0u) << "row " << y;
  }
}

TEST(BandedCanvasTest, ThreadCountFromTheEnvironment) {
  struct Case {
    const char* value;
    int threads;
    bool logged;
  };
  const Case cases[] = {{"1", 1, false}, {"3", 3, false}, {"64", BandedCanvas::kMaxThreads, false},
                        {"0", 1, true},  {"-2", 1, true}, {"four", 1, true},
                        {"2x", 1, true}};
  for (const Case& c : cases) {
    setenv("HUBLINE_DRAW_THREADS", c.value, 1);
    LogCapture log;
    EXPECT_EQ(BandedCanvas::ThreadsFromEnvironment(), c.threads) << c.value;
    EXPECT_EQ(!log.lines().empty(), c.logged) << c.value;
  }
  unsetenv("HUBLINE_DRAW_THREADS");
  const int unset = BandedCanvas::ThreadsFromEnvironment();
  EXPECT_GE(unset, 1);
  EXPECT_LE(unset, BandedCanvas::kMaxThreads);
}

TEST(ScaledPictureCacheDropTest, QueuedDrawsAreToldBeforeACopyGoes) {
  // Room for one 8x8 copy: the second evicts the first.
  ScaledPictureCache cache(8 * 8 * 4);
  std::vector<uint32_t> source(16 * 16, 0xFF102030u);
  const SoftPicture view{source.data(), 16, 16, nullptr};
  size_t sizeWhenTold = 0;
  int told = 0;
  cache.SetBeforeDrop([&] {
    ++told;
    sizeWhenTold = cache.size();
  });
  cache.Get({1, 0, 0, 0, 16, 16, 8, 8}, view, 1);
  EXPECT_EQ(told, 0);
  cache.Get({1, 0, 0, 0, 16, 16, 8, 8}, view, 1);
  cache.Get({1, 0, 0, 0, 16, 16, 8, 8}, view, 1);
  cache.Get({2, 0, 0, 0, 16, 16, 8, 8}, view, 2);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(sizeWhenTold, 2u);  // told while the old copy was still there
  cache.Forget(2);
  EXPECT_EQ(told, 2);
}

// The backend with a given number of drawing threads.
std::unique_ptr<SdlRenderBackend> Headless(int threads, int width, int height) {
  setenv("HUBLINE_DRAW_THREADS", std::to_string(threads).c_str(), 1);
  auto backend = SdlRenderBackend::CreateHeadless(width, height);
  unsetenv("HUBLINE_DRAW_THREADS");
  return backend;
}

Image PictureOf(int width, int height, uint8_t shade) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image.pixel(x, y);
      p[0] = shade, p[1] = static_cast<uint8_t>(x * 9), p[2] = static_cast<uint8_t>(y * 9);
      p[3] = static_cast<uint8_t>(128 + x * 4);
    }
  return image;
}

// Draws a frame in which a texture is drawn, changed, drawn again, drawn scaled and then
// destroyed, a second texture taking its place: what reads the old pixels must run first.
Image FrameWithChangingTextures(SdlRenderBackend& backend) {
  const int w = backend.width(), h = backend.height();
  backend.BeginFrame(Color(0.1f, 0.2f, 0.3f, 1));
  TextureId tex = backend.CreateTexture(PictureOf(24, 24, 200));
  auto quad = [&](TextureId t, float x, float y, float size, float turn) {
    const Vector2 c{x, y};
    const Vector2 u{std::cos(turn) * size, std::sin(turn) * size}, v{-u.y, u.x};
    const Color32 white{255, 255, 255, 255};
    const Vertex vs[4] = {{c - u - v, white, {0, 1}},
                          {c + u - v, white, {1, 1}},
                          {c + u + v, white, {1, 0}},
                          {c - u + v, white, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    backend.DrawTriangles(t, vs, idx);
  };
  for (int i = 0; i < 12; ++i)
    quad(tex, 20.0f + i * 17, static_cast<float>(h) * i / 12, 12, 0.1f * static_cast<float>(i));
  quad(tex, w / 2.0f, h / 2.0f, 30, 0);  // axis-aligned, scaled: a ready-sized copy
  EXPECT_TRUE(backend.UpdateTexture(tex, PictureOf(24, 24, 20)));
  for (int i = 0; i < 12; ++i)
    quad(tex, 40.0f + i * 17, static_cast<float>(h) * i / 12, 12, -0.1f * static_cast<float>(i));
  quad(tex, w / 3.0f, h / 3.0f, 30, 0);
  backend.DestroyTexture(tex);
  const TextureId other = backend.CreateTexture(PictureOf(24, 24, 90));
  quad(other, w / 2.0f, h / 4.0f, 40, 0.3f);
  Image frame = backend.ReadPixels();
  backend.EndFrame();
  backend.DestroyTexture(other);
  return frame;
}

TEST(BandedCanvasTest, TexturesChangedMidFrameDrawTheSameInBandsAsOnOneThread) {
  auto single = Headless(1, 200, 480);
  auto banded = Headless(4, 200, 480);
  if (!single || !banded) GTEST_SKIP() << "no software renderer";
  const Image a = FrameWithChangingTextures(*single);
  const Image b = FrameWithChangingTextures(*banded);
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  EXPECT_TRUE(a.rgba == b.rgba);
  // The frame is not a plain fill: both pictures' versions show.
  size_t shaded = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) shaded += a.rgba[i] != a.rgba[0];
  EXPECT_GT(shaded, 1000u);
}

}  // namespace
}  // namespace engine
