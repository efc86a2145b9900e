#pragma once
// One frame's drawing kept as data: a backend that draws nothing but keeps every texture's
// picture and, for the frame asked for, every submission and clip change in order. Replayed
// onto our headless canvas and onto SDL's own software renderer, the same sprites (count,
// sizes, turns, tints, order) are drawn by both.
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

struct RecordedFrame {
  struct Step {
    bool isClip = false;
    std::optional<engine::PixelRect> clip;  // a clip change
    engine::TextureId texture = engine::kNoTexture;
    std::vector<engine::Vertex> vertices;  // or a submission
    std::vector<int> indices;
  };
  int width = 0, height = 0;
  engine::Color clear;
  std::unordered_map<engine::TextureId, engine::Image> textures;  // as they were at the frame
  std::vector<Step> steps;
  int64_t triangles = 0;
};

class FrameRecorder : public engine::RenderBackend {
 public:
  FrameRecorder(int width, int height) {
    frame_.width = width;
    frame_.height = height;
  }
  // The next frame begun is kept; the ones before only keep the textures up to date.
  void RecordNextFrame() { armed_ = true; }
  bool recorded() const { return done_; }
  const RecordedFrame& frame() const { return frame_; }

  int width() const override { return frame_.width; }
  int height() const override { return frame_.height; }
  void Resize(int, int) override {}
  void BeginFrame(engine::Color clear) override {
    CountFrameBegin();
    recording_ = armed_ && !done_;
    if (recording_) {
      frame_.clear = clear;
      frame_.steps.clear();
    }
  }
  void DrawTriangles(engine::TextureId texture, std::span<const engine::Vertex> vertices,
                     std::span<const int> indices) override {
    if (!recording_) return;
    RecordedFrame::Step step;
    step.texture = texture;
    step.vertices.assign(vertices.begin(), vertices.end());
    step.indices.assign(indices.begin(), indices.end());
    frame_.triangles += static_cast<int64_t>(indices.size() / 3);
    frame_.steps.push_back(std::move(step));
  }
  void SetClipRect(const std::optional<engine::PixelRect>& clip) override {
    if (!recording_) return;
    RecordedFrame::Step step;
    step.isClip = true;
    step.clip = clip;
    frame_.steps.push_back(std::move(step));
  }
  void EndFrame() override {
    if (recording_) done_ = true;
    recording_ = false;
  }
  engine::Image ReadPixels() override { return engine::Image(frame_.width, frame_.height); }
  engine::TextureId CreateTexture(const engine::Image& image) override {
    if (done_) return engine::kNoTexture;
    const engine::TextureId id = next_++;
    frame_.textures[id] = image;
    return id;
  }
  bool UpdateTexture(engine::TextureId texture, const engine::Image& image) override {
    auto it = frame_.textures.find(texture);
    if (done_ || it == frame_.textures.end()) return false;
    it->second = image;
    return true;
  }
  void DestroyTexture(engine::TextureId texture) override {
    // A texture let go during the kept frame may have been drawn earlier in it.
    if (!done_ && !recording_) frame_.textures.erase(texture);
  }

 private:
  RecordedFrame frame_;
  engine::TextureId next_ = 1;
  bool armed_ = false, recording_ = false, done_ = false;
};
