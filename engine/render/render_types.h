#pragma once
// Plain values shared by the render backends and the painter. Screen positions are pixels with
// y growing upward from the bottom-left corner, like the game's screen space; texture
// coordinates run 0..1 from the top-left of the picture, like the picture's rows.
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

// Ever-growing stamps that order cameras and renderers made earlier before later ones.
inline int NextCreationIndex() {
  static int next = 0;
  return ++next;
}

// 0 means "no texture": the geometry is drawn in its vertex colours only.
using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

struct Vertex {
  Vector2 position;  // screen pixels, y up
  Color32 color;
  Vector2 uv;  // 0..1, v down
};

// Whole-pixel rectangle on the screen, lower-left corner and size, y up.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// What a backend was asked to do; counted per frame and in total.
struct RenderStats {
  int64_t frames = 0;      // BeginFrame calls
  int64_t presents = 0;    // EndFrame calls
  int64_t drawCalls = 0;   // geometry submissions
  int64_t rectCopies = 0;  // axis-aligned quads a backend drew as rectangle fills or copies
  int64_t triangles = 0;
  int64_t vertices = 0;
  int64_t clipChanges = 0;
  int64_t texturesCreated = 0;
  int64_t texturesDestroyed = 0;
};

}  // namespace engine
