// A scaled copy that reaches past the output is cut to what reaches it: the pixels inside
// the output must come out as SDL's software renderer draws the whole copy.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/sdl_render_backend.h"

namespace engine {
namespace {

// Smaller than the rectangles drawn in the pixel comparison, so those copies overhang at least two
// edges.
constexpr int kOutW = 40, kOutH = 30;

// Owns a surface and the software renderer that draws into it. The surface must be declared first,
// since the renderer's initialiser uses it, and must be freed last.
struct Target {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// A picture with no two neighbours alike, so a texel taken from the wrong place shows.
SDL_Texture* Picture(SDL_Renderer* renderer, int w, int h) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Alpha runs from 128 to 255, so the background shows through many texels and blending is
      // compared too. Texel (1, 1) gets alpha 148, red 37, green 59 and blue 11.
      const uint32_t alpha = 128 + (x * 13 + y * 7) % 128;
      pixels[static_cast<size_t>(y) * w + x] =
          (alpha << 24) | ((x * 37 % 256) << 16) | ((y * 59 % 256) << 8) | ((x * y * 11) % 256);
    }
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Linear filtering mixes neighbouring texels, so a cut right at the output's edge could change
  // the pixels there; the cut has to keep a texel beyond it.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureColorMod(texture, 200, 180, 255);
  SDL_SetTextureAlphaMod(texture, 204);
  return texture;
}

// Draws one copy on a fresh target and returns its pixels row by row. Bit 1 of flip mirrors left
// to right and bit 2 top to bottom. The rectangles come by value because the cut rewrites them.
std::vector<uint32_t> Draw(SDL_Rect src, SDL_Rect dst, int flip, bool cut) {
  Target target;
  SDL_Texture* texture = Picture(target.renderer, 16, 12);
  SDL_SetRenderDrawColor(target.renderer, 20, 90, 40, 255);
  SDL_RenderClear(target.renderer);
  if (cut) CutToOutput(src, dst, kOutW, kOutH, flip & 1, flip & 2);
  if (flip == 0) {
    SDL_RenderCopy(target.renderer, texture, &src, &dst);
  } else {
    const int how = ((flip & 1) ? SDL_FLIP_HORIZONTAL : 0) | ((flip & 2) ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(target.renderer, texture, &src, &dst, 0, nullptr,
                     static_cast<SDL_RendererFlip>(how));
  }
  // Presenting runs the queued draw commands, so the surface must not be read before this.
  SDL_RenderPresent(target.renderer);
  const auto* p = static_cast<const uint32_t*>(target.surface->pixels);
  std::vector<uint32_t> out;
  // Steps by kOutW pixels a row, which relies on the surface having no padding between rows.
  for (int y = 0; y < kOutH; ++y) out.insert(out.end(), p + y * kOutW, p + (y + 1) * kOutW);
  // Must come before target goes out of scope, as destroying the renderer also destroys its
  // textures.
  SDL_DestroyTexture(texture);
  return out;
}

TEST(CutToOutput, ACutCopyDrawsThePixelsOfTheWholeOne) {
  struct Case {
    const char* name;
    SDL_Rect src, dst;
    int flip;
  };
  // Each case scales by whole pixels a texel, such as 96 / 16 = 6 across and 36 / 12 = 3 down in
  // the last. With a fractional step the cut would change nothing and the comparison would prove
  // nothing.
  const Case cases[] = {
      {"past every edge, 4 pixels a texel", {0, 0, 16, 12}, {-17, -13, 64, 48}, 0},
      {"past the left and top only", {0, 0, 16, 12}, {-9, -7, 48, 36}, 0},
      {"past the right and bottom only", {2, 1, 12, 10}, {15, 11, 36, 30}, 0},
      {"a part of the picture, 5 pixels a texel", {3, 2, 10, 8}, {-21, -11, 50, 40}, 0},
      {"mirrored left to right", {0, 0, 16, 12}, {-17, -13, 64, 48}, 1},
      {"mirrored both ways", {1, 1, 14, 10}, {-11, -6, 42, 40}, 3},
      {"different steps across and down", {0, 0, 16, 12}, {-30, -2, 96, 36}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Draw(c.src, c.dst, c.flip, true), Draw(c.src, c.dst, c.flip, false)) << c.name;
  }
}

TEST(CutToOutput, CutsToTheReachingTexelsAndLeavesOtherCopiesAlone) {
  struct Case {
    const char* name;
    SDL_Rect src, dst;
    SDL_Rect wantSrc, wantDst;
  };
  // In the first case, texels 10 to 19 reach the 40 columns and 10 to 17 the 30 rows. One more on
  // each side gives 12 by 10 texels from 9, drawn from -40 + 9 * 4 = -4 at 48 by 40. The last case
  // has 25 / 10 = 2.5 pixels a texel, so it stays whole.
  const Case cases[] = {
      // 4 pixels a texel from -40: texels 10.. reach the output; one more on each side.
      {"cut", {0, 0, 64, 64}, {-40, -40, 256, 256}, {9, 9, 12, 10}, {-4, -4, 48, 40}},
      {"inside the output", {0, 0, 8, 8}, {2, 2, 16, 16}, {0, 0, 8, 8}, {2, 2, 16, 16}},
      {"not scaled", {0, 0, 64, 64}, {-10, -10, 64, 64}, {0, 0, 64, 64}, {-10, -10, 64, 64}},
      {"no whole pixels a texel",
       {0, 0, 10, 10},
       {-5, -5, 25, 25},
       {0, 0, 10, 10},
       {-5, -5, 25, 25}},
  };
  for (const Case& c : cases) {
    SDL_Rect src = c.src, dst = c.dst;
    CutToOutput(src, dst, kOutW, kOutH, false, false);
    EXPECT_TRUE(SDL_RectEquals(&src, &c.wantSrc) && SDL_RectEquals(&dst, &c.wantDst))
        << c.name << ": src " << src.x << "," << src.y << " " << src.w << "x" << src.h << " dst "
        << dst.x << "," << dst.y << " " << dst.w << "x" << dst.h;
  }
}

}  // namespace
}  // namespace engine
