#pragma once
// Stands between the drawing code and a window's backend. A frame's draws are kept instead of
// sent; at its end they go to the window (and are presented) only when they differ from the
// frame on screen, when a texture changed, or when the window asked to be drawn again. A
// screen where nothing moves then costs no rasterising and no present, while the game's
// frames, input and timers run on as before. When the target keeps its last frame and only
// some draws changed (a light band sweeping over a button), only the rectangle those draws
// cover, before and after, is drawn again.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

class UnchangedFrameSkipper final : public RenderBackend {
 public:
  // `target` is not owned and must outlive this.
  explicit UnchangedFrameSkipper(RenderBackend& target) : target_(target) {}

  int width() const override { return target_.width(); }
  int height() const override { return target_.height(); }
  void Resize(int width, int height) override;
  void BeginFrame(Color clear) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClipRect(const std::optional<PixelRect>& clip) override;
  void EndFrame() override;
  // Draws the frame so far on the target and reads it back; the frame is then presented.
  Image ReadPixels() override;
  bool SaveFramePng(const std::string& path) override;  // likewise
  TextureId CreateTexture(const Image& image) override;
  bool UpdateTexture(TextureId texture, const Image& image) override;
  void DestroyTexture(TextureId texture) override;

  // The next frame is drawn whatever it holds (the window lost its pixels).
  void Invalidate() { mustDraw_ = true; }
  // Frames that matched the one on screen and were not sent.
  int skippedFrames() const { return skipped_; }
  // Frames of which only a part was drawn again.
  int partFrames() const { return parts_; }

 private:
  struct Command {
    TextureId texture = kNoTexture;
    size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool setsClip = false;  // a clip change instead of triangles
    std::optional<PixelRect> clip;
  };
  struct Frame {
    Color clear;
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear();
    bool SameAs(const Frame& other) const;
    // Where the two differ, in screen pixels (y up) cut to `width` x `height`: empty when no
    // draw differs there, nullopt when they differ in more than where their draws land.
    std::optional<PixelRect> ChangedArea(const Frame& other, int width, int height) const;
  };
  void Send(const Frame& frame, const std::optional<PixelRect>& area = std::nullopt);

  RenderBackend& target_;
  Frame recording_, onScreen_;
  bool mustDraw_ = true;  // nothing is on screen yet
  bool sent_ = false;     // the frame in progress went to the target already (a read-back)
  int skipped_ = 0;
  int parts_ = 0;
};

}  // namespace engine
