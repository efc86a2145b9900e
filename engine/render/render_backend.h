#pragma once
// The one seam between drawing code and the platform: the SDL renderer in play and golden
// tests, the null backend in headless logic tests. Call order each frame: BeginFrame, any
// draws, optionally ReadPixels, then EndFrame (which presents once).
#include <optional>
#include <span>
#include <string>

#include "engine/base/image.h"
#include "engine/render/render_types.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Size of the drawing surface in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Follows a window resize; a headless surface is recreated at the new size.
  virtual void Resize(int width, int height) = 0;

  virtual void BeginFrame(Color clear) = 0;
  // True when a frame's pixels stay in place for the next one, so a frame may redraw a part.
  virtual bool KeepsLastFrame() const { return false; }
  // A frame that redraws only `area` (screen pixels, y up): draws are kept inside it and the
  // pixels outside stay as the last frame left them. Without KeepsLastFrame, a whole frame.
  virtual void BeginFrameIn(Color clear, const PixelRect& area) {
    (void)area;
    BeginFrame(clear);
  }
  // Triangles by index triples into `vertices`. Bad indices drop the whole submission.
  virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) = 0;
  // Limits later draws to `clip` (screen pixels, y up); nullopt draws everywhere.
  virtual void SetClipRect(const std::optional<PixelRect>& clip) = 0;
  virtual void EndFrame() = 0;

  // The frame drawn so far, rows top to bottom. Call before EndFrame.
  virtual Image ReadPixels() = 0;
  // Writes the frame drawn so far as a PNG (see SavePng); false after one log line. A backend
  // that draws into memory writes from there, without reading the frame back first.
  virtual bool SaveFramePng(const std::string& path);

  // A texture holding a copy of `image` (straight alpha). Returns kNoTexture on failure.
  virtual TextureId CreateTexture(const Image& image) = 0;
  // Replaces the pixels of a texture of the same size; a different size is refused.
  virtual bool UpdateTexture(TextureId texture, const Image& image) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;

  // Counts for the frame in progress (reset by BeginFrame) and since creation.
  const RenderStats& frameStats() const { return frame_; }
  const RenderStats& totalStats() const { return total_; }

 protected:
  void CountFrameBegin() {
    frame_ = {};
    Count(&RenderStats::frames, 1);
  }
  void Count(int64_t RenderStats::*field, int64_t n) {
    frame_.*field += n;
    total_.*field += n;
  }
  // True when every index points into the vertex list and the count is whole triangles.
  static bool ValidIndices(std::span<const Vertex> vertices, std::span<const int> indices);

 private:
  RenderStats frame_;
  RenderStats total_;
};

}  // namespace engine
