#pragma once
// A backend that keeps the books and draws nothing: headless logic tests and the null bench.
// With recording on it also keeps one entry per submission, so tests can check draw order.
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
 public:
  struct DrawRecord {
    TextureId texture = kNoTexture;
    int vertexCount = 0;
    int triangleCount = 0;
    Vector2 firstVertex;  // where the submission starts on screen
    Color32 firstColor;
  };

  NullRenderBackend(int width, int height);

  int width() const override { return width_; }
  int height() const override { return height_; }
  void Resize(int width, int height) override;

  void BeginFrame(Color clear) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClipRect(const std::optional<PixelRect>& clip) override;
  void EndFrame() override;
  // A picture of the clear colour: nothing else was drawn.
  Image ReadPixels() override;

  TextureId CreateTexture(const Image& image) override;
  bool UpdateTexture(TextureId texture, const Image& image) override;
  void DestroyTexture(TextureId texture) override;

  void SetRecording(bool on) { recording_ = on; }
  // Submissions of the frame in progress (cleared by BeginFrame).
  const std::vector<DrawRecord>& records() const { return records_; }
  const std::optional<PixelRect>& clipRect() const { return clip_; }
  bool HasTexture(TextureId texture) const { return textures_.count(texture) != 0; }
  size_t textureCount() const { return textures_.size(); }

 private:
  struct TextureSize {
    int width, height;
  };
  int width_, height_;
  Color clear_ = Color::black();
  bool recording_ = false;
  std::vector<DrawRecord> records_;
  std::optional<PixelRect> clip_;
  std::unordered_map<TextureId, TextureSize> textures_;
  TextureId nextTexture_ = 1;
};

}  // namespace engine
