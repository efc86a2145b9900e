#pragma once
// Turns shapes, pictures and lines into triangles for a backend, in screen pixels (y up).
// Consecutive draws with the same texture and clip are merged into one submission, so the
// painter must be flushed (EndFrame, ReadPixels and SetClipRect do it) before the backend
// is used directly.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/render_backend.h"

namespace engine {

// Part of a texture, 0..1, v down. Swapping u0/u1 (or v0/v1) mirrors the picture.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  UvRect Flipped(bool flipX, bool flipY) const {
    UvRect r = *this;
    if (flipX) std::swap(r.u0, r.u1);
    if (flipY) std::swap(r.v0, r.v1);
    return r;
  }
};

// Widths of the fixed edges of a nine-slice picture, in picture pixels.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Painter {
 public:
  // One point of a strip: lines with a per-point width and colour (trails fade along them).
  struct StripPoint {
    Vector2 position;
    float width = 1;
    Color32 color;
  };

  explicit Painter(RenderBackend& backend) : backend_(backend) {}
  RenderBackend& backend() { return backend_; }

  void BeginFrame(Color clear);
  void EndFrame();  // flushes, then presents once
  void Flush();
  Image ReadPixels();                          // flushes first
  bool SaveFramePng(const std::string& path);  // likewise
  void SetClipRect(const std::optional<PixelRect>& clip);

  // Corners in the order bottom-left, bottom-right, top-right, top-left.
  void DrawQuad(TextureId texture, const std::array<Vector2, 4>& corners, const UvRect& uv,
                Color32 color);
  // A `size` rectangle whose `pivot` (0..1 of its size, from bottom-left) sits on `position`,
  // turned `degrees` counter-clockwise about that point.
  void DrawRotatedQuad(TextureId texture, Vector2 position, Vector2 size, float degrees,
                       Vector2 pivot, const UvRect& uv, Color32 color);
  // Stretches only the middle of a picture of `textureSize` pixels over `dest`; the edges keep
  // `border` times `borderScale` screen pixels, shrunk evenly when `dest` is too small.
  void DrawNineSlice(TextureId texture, const Rect& dest, Vector2 textureSize,
                     const SliceBorder& border, float borderScale, Color32 color);

  void FillRect(const Rect& rect, Color32 color);
  void DrawRectOutline(const Rect& rect, float thickness, Color32 color);
  void FillCircle(Vector2 centre, float radius, Color32 color);
  void DrawCircleOutline(Vector2 centre, float radius, float thickness, Color32 color);

  void DrawLine(Vector2 a, Vector2 b, float width, Color32 color);
  // Mitred joins; repeated and non-finite points are skipped.
  void DrawPolyline(std::span<const Vector2> points, float width, Color32 color, bool closed);
  void DrawStrip(std::span<const StripPoint> points, bool closed);

  // Circle segment count used for a radius in pixels.
  static int CircleSegments(float radius);

 private:
  // Makes room for `vertexCount` more vertices in a batch of `texture`; returns the first index.
  int Reserve(TextureId texture, size_t vertexCount);
  void AddTriangle(int a, int b, int c);

  RenderBackend& backend_;
  TextureId batchTexture_ = kNoTexture;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::optional<PixelRect> clip_;
  // Reused between draws so lines cost no allocation once warm.
  std::vector<StripPoint> polylineScratch_;
  std::vector<StripPoint> stripScratch_;
  std::vector<Vector2> rimScratch_;
};

}  // namespace engine
