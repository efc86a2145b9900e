/*
 * Keeps count of what a frame submits and stores little else: the clear colour, the clip, texture
 * sizes and, while recording is on, a summary of each accepted draw. BeginFrame empties the
 * records and the clip, so they describe the current frame. The texture calls maintain the size
 * table that DrawTriangles consults, so a draw must name a live texture or kNoTexture.
 */
#include "engine/render/null_render_backend.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

// Sizes below 1 become 1, here and in Resize, so ReadPixels has at least one pixel to fill.
NullRenderBackend::NullRenderBackend(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

void NullRenderBackend::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void NullRenderBackend::BeginFrame(Color clear) {
  CountFrameBegin();
  clear_ = clear;
  records_.clear();
  clip_.reset();
}

void NullRenderBackend::DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                                      std::span<const int> indices) {
  // An empty draw is neither counted nor logged, and past this point indices[0] exists for the
  // record below.
  if (indices.empty()) return;
  if (!ValidIndices(vertices, indices)) {
    Log::Error("Render: a draw with out-of-range indices was dropped");
    return;
  }
  if (texture != kNoTexture && !textures_.count(texture)) {
    Log::Error("Render: a draw with an unknown texture was dropped");
    return;
  }
  const int triangles = static_cast<int>(indices.size() / 3);
  Count(&RenderStats::drawCalls, 1);
  Count(&RenderStats::triangles, triangles);
  Count(&RenderStats::vertices, static_cast<int64_t>(vertices.size()));
  if (recording_) {
    records_.push_back({texture, static_cast<int>(vertices.size()), triangles,
                        vertices[static_cast<size_t>(indices[0])].position,
                        vertices[static_cast<size_t>(indices[0])].color});
  }
}

void NullRenderBackend::SetClipRect(const std::optional<PixelRect>& clip) {
  Count(&RenderStats::clipChanges, 1);
  clip_ = clip;
}

void NullRenderBackend::EndFrame() {
  Count(&RenderStats::presents, 1);
}

Image NullRenderBackend::ReadPixels() {
  Image image(width_, height_);
  const Color32 c = Color32::From(clear_);
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    image.rgba[i] = c.r;
    image.rgba[i + 1] = c.g;
    image.rgba[i + 2] = c.b;
    image.rgba[i + 3] = c.a;
  }
  return image;
}

TextureId NullRenderBackend::CreateTexture(const Image& image) {
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("Render: cannot make a texture from an empty or malformed picture");
    return kNoTexture;
  }
  // Ids count upward and are not reused, so a draw that still holds a destroyed id is dropped
  // instead of picking up a newer texture.
  const TextureId id = nextTexture_++;
  textures_[id] = {image.width, image.height};
  Count(&RenderStats::texturesCreated, 1);
  return id;
}

bool NullRenderBackend::UpdateTexture(TextureId texture, const Image& image) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return false;
  // The pixels are not kept, so an accepted update changes nothing here; only the size and byte
  // count are checked.
  if (it->second.width != image.width || it->second.height != image.height ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("Render: texture update with a picture of another size was refused");
    return false;
  }
  return true;
}

void NullRenderBackend::DestroyTexture(TextureId texture) {
  if (textures_.erase(texture)) Count(&RenderStats::texturesDestroyed, 1);
}

}  // namespace engine
