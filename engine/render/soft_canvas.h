#pragma once
// Our own drawing into a 32-bit ARGB pixel buffer (straight alpha, rows top to bottom), for
// the headless software surface: SDL's software triangles test every pixel of each
// triangle's bounding box and drop the last texel row, while these fill only covered spans
// and sample pictures at pixel centres. Blending is source-over, as the SDL blend mode.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

// A picture as the canvas reads it: ARGB words, `width` per row.
struct SoftPicture {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  // Optional, one word per row: the first column and one past the last column that are not
  // fully transparent (low and high 16 bits). Copies skip the rest of the row.
  const uint32_t* rowSpans = nullptr;
};

// Whole pixels, top-left origin, y down.
struct CanvasRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// One corner of a triangle: position in canvas pixels (y down), colour, texture coordinate.
struct CanvasVertex {
  Vector2 position;
  Color32 color;
  Vector2 uv;
};

class SoftCanvas {
 public:
  SoftCanvas(uint32_t* pixels, int width, int height, int pitchWords);

  int width() const { return width_; }
  int height() const { return height_; }
  // Later draws touch only pixels inside `clip` (cut to the canvas); nullptr lifts it.
  void SetClip(const CanvasRect* clip);

  void Clear(Color32 color);
  // Rows [rowBegin, rowEnd) set to `color` as it is (no blending, no clip).
  void ClearRows(int rowBegin, int rowEnd, Color32 color);
  void FillRect(const CanvasRect& rect, Color32 color);
  // Copies `source` (a `rect.width` x `rect.height` region starting at `from`) texel for
  // pixel onto `rect`, each texel multiplied by `modulate`.
  void CopyPicture(const SoftPicture& source, int fromX, int fromY, const CanvasRect& rect,
                   Color32 modulate);
  // Copies the whole of `source` onto `rect`, which may be a little smaller or larger, taking
  // for each pixel the texel under its centre (no filtering: the picture is already close to
  // the size drawn), each texel multiplied by `modulate`.
  void CopyPictureNearest(const SoftPicture& source, const CanvasRect& rect, Color32 modulate);
  // A triangle of pixels whose centres lie inside (shared edges are drawn once), colours
  // interpolated, times the bilinear sample of `texture` when it has pixels.
  void FillTriangle(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                    const SoftPicture& texture);

  // The quad of triangles (a, b, c) and (a, c, d) in one pass, the same pixels as the two
  // triangles, when it is a parallelogram of one colour with its picture laid on evenly (the
  // sprites); false (nothing drawn) otherwise, for the caller to draw the triangles.
  bool FillQuad(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                const CanvasVertex& d, const SoftPicture& texture);
  // Whether FillQuad takes these corners.
  static bool FitsOneQuad(const CanvasVertex& a, const CanvasVertex& b, const CanvasVertex& c,
                          const CanvasVertex& d);

  // The row spans of a picture, for SoftPicture::rowSpans.
  static void RowSpans(const uint32_t* pixels, int width, int height, std::vector<uint32_t>& out);
  // `count` RGBA pixels (bytes in that order) as the ARGB words the canvas reads.
  static void FromRgba(const uint8_t* rgba, size_t count, uint32_t* out);

  // Straight-alpha bilinear sample at texel position (x, y) (texel centres at +0.5), clamped
  // to the edges.
  static uint32_t Sample(const SoftPicture& picture, float x, float y);
  // `region` of `source` scaled to `width` x `height` by sampling at pixel centres, optionally
  // mirrored, into `out`.
  static void Resample(const SoftPicture& source, const CanvasRect& region, int width, int height,
                       bool flipX, bool flipY, std::vector<uint32_t>& out);

 private:
  CanvasRect Clipped(const CanvasRect& r) const;

  uint32_t* pixels_;
  int width_, height_, pitch_;
  CanvasRect clip_;
  std::vector<uint32_t> columns_, row_;  // scratch rows of the copies and triangles
};

}  // namespace engine
