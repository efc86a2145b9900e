#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/sdl_render_backend.h"

namespace engine {
namespace {

constexpr Color kClear{0.1f, 0.2f, 0.3f, 1};

// A blended triangle at `x` over a still one across the window; read back before the end.
Image DrawScene(RenderBackend& backend, float x) {
  const Vertex still[3] = {{{0, 0}, {200, 40, 40, 255}, {0, 0}},
                           {{64, 0}, {40, 200, 40, 255}, {0, 0}},
                           {{0, 48}, {40, 40, 200, 255}, {0, 0}}};
  const Vertex moving[3] = {{{x, 4}, {255, 255, 255, 150}, {0, 0}},
                            {{x + 12, 4}, {255, 255, 255, 150}, {0, 0}},
                            {{x + 3, 30}, {255, 255, 255, 150}, {0, 0}}};
  const int i[3] = {0, 1, 2};
  backend.SetClipRect(PixelRect{2, 0, 60, 46});
  backend.DrawTriangles(kNoTexture, still, i);
  backend.DrawTriangles(kNoTexture, moving, i);
  Image pixels = backend.ReadPixels();
  backend.EndFrame();
  return pixels;
}

// A window frame redrawn only where the top triangle was and is now shows what drawing it
// whole shows: the old place is cleared, the still draw under it comes back, nothing leaks
// out of the part or the draws' own clip.
TEST(SdlWindowPartFrame, MatchesTheWholeFrame) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("part", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    auto backend = SdlRenderBackend::CreateForWindow(window, /*forceSoftware=*/true);
    ASSERT_NE(backend, nullptr);
    backend->BeginFrame(kClear);
    DrawScene(*backend, 5);
    ASSERT_TRUE(backend->KeepsLastFrame());
    float was = 5;
    for (float x : {9.5f, 20.25f, 40.0f, 58.0f}) {
      // Old place and new, a pixel more each side, as the frame skipper asks for it.
      const int left = static_cast<int>(was) - 1;
      const PixelRect area{left, 3, static_cast<int>(x) + 14 - left, 29};
      backend->BeginFrameIn(kClear, area);
      const Image part = DrawScene(*backend, x);
      backend->BeginFrame(kClear);
      const Image whole = DrawScene(*backend, x);
      EXPECT_EQ(part.rgba, whole.rgba) << "top triangle from " << was << " to " << x;
      was = x;
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
