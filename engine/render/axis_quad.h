#pragma once
// Recognises the quads the painter emits that are axis-aligned rectangles of one colour, so a
// backend can blit them instead of rasterising two triangles. Everything else stays geometry.
#include <optional>
#include <span>

#include "engine/render/render_types.h"

namespace engine {

struct AxisQuad {
  // Screen pixels, y up; left < right and bottom < top.
  float left = 0, bottom = 0, right = 0, top = 0;
  // Texture coordinates at those edges (v down the picture). uLeft > uRight means the picture
  // is mirrored left to right; vTop > vBottom upside down.
  float uLeft = 0, vBottom = 1, uRight = 1, vTop = 0;
  Color32 color;
};

// The quad made by the six indices starting at `first` (the painter's pattern a, a+1, a+2,
// a, a+2, a+3 over corners bottom-left, bottom-right, top-right, top-left, in any mirroring),
// or nullopt when they are not such a quad. Indices must already be known to be in range.
std::optional<AxisQuad> MatchAxisQuad(std::span<const Vertex> vertices,
                                      std::span<const int> indices, size_t first);

// Whole pixels a rectangle covers when pixel centres inside it are filled, as the triangle
// rasteriser does: [x0, x1) columns. Empty when x1 <= x0.
struct PixelSpan {
  int begin = 0, end = 0;
};
PixelSpan CoveredPixels(float from, float to);

// How to draw a quad as a rectangle copy onto a surface `surfaceHeight` pixels tall: the
// destination in top-down pixels and, for a picture of `textureWidth` x `textureHeight`, the
// texels it shows. Nullopt when the picture edges fall inside texels (a copy cannot show part
// of a texel); an untextured quad (size 0) always has a plan.
struct QuadCopy {
  int dstX = 0, dstY = 0, dstWidth = 0, dstHeight = 0;  // y down from the top row
  int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;  // texels of the unmirrored picture
  bool flipX = false, flipY = false;
  bool empty() const { return dstWidth <= 0 || dstHeight <= 0; }
};
std::optional<QuadCopy> PlanQuadCopy(const AxisQuad& quad, int textureWidth, int textureHeight,
                                     int surfaceHeight);

}  // namespace engine
