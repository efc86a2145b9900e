#include "engine/render/unchanged_frame_skipper.h"

#include <cstring>

namespace engine {
namespace {

bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void UnchangedFrameSkipper::Frame::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
}

bool UnchangedFrameSkipper::Frame::SameAs(const Frame& other) const {
  if (!(clear == other.clear) || commands.size() != other.commands.size()) return false;
  for (size_t i = 0; i < commands.size(); ++i) {
    const Command& a = commands[i];
    const Command& b = other.commands[i];
    if (a.setsClip != b.setsClip || a.texture != b.texture || a.vertexCount != b.vertexCount ||
        a.indexCount != b.indexCount || !SameClip(a.clip, b.clip))
      return false;
  }
  // Vertices are plain floats and bytes: equal bits draw equal pixels.
  return SameBytes(vertices, other.vertices) && SameBytes(indices, other.indices);
}

void UnchangedFrameSkipper::Resize(int width, int height) {
  target_.Resize(width, height);
  mustDraw_ = true;
}

void UnchangedFrameSkipper::BeginFrame(Color clear) {
  CountFrameBegin();
  recording_.Clear();
  recording_.clear = clear;
  sent_ = false;
}

void UnchangedFrameSkipper::DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                                          std::span<const int> indices) {
  if (sent_) {  // after a read-back the rest of the frame goes straight on
    target_.DrawTriangles(texture, vertices, indices);
    return;
  }
  Command c;
  c.texture = texture;
  c.firstVertex = recording_.vertices.size();
  c.vertexCount = vertices.size();
  c.firstIndex = recording_.indices.size();
  c.indexCount = indices.size();
  recording_.commands.push_back(c);
  recording_.vertices.insert(recording_.vertices.end(), vertices.begin(), vertices.end());
  recording_.indices.insert(recording_.indices.end(), indices.begin(), indices.end());
}

void UnchangedFrameSkipper::SetClipRect(const std::optional<PixelRect>& clip) {
  if (sent_) {
    target_.SetClipRect(clip);
    return;
  }
  Command c;
  c.setsClip = true;
  c.clip = clip;
  recording_.commands.push_back(c);
}

void UnchangedFrameSkipper::Send(const Frame& frame) {
  target_.BeginFrame(frame.clear);
  for (const Command& c : frame.commands) {
    if (c.setsClip) {
      target_.SetClipRect(c.clip);
    } else {
      target_.DrawTriangles(
          c.texture, std::span<const Vertex>(frame.vertices.data() + c.firstVertex, c.vertexCount),
          std::span<const int>(frame.indices.data() + c.firstIndex, c.indexCount));
    }
  }
}

Image UnchangedFrameSkipper::ReadPixels() {
  if (!sent_) {
    Send(recording_);
    sent_ = true;
  }
  return target_.ReadPixels();
}

void UnchangedFrameSkipper::EndFrame() {
  if (!sent_) {
    if (!mustDraw_ && recording_.SameAs(onScreen_)) {
      ++skipped_;
      return;
    }
    Send(recording_);
  }
  target_.EndFrame();
  Count(&RenderStats::presents, 1);
  // A read-back frame kept its draws up to the read only; what followed went straight on.
  mustDraw_ = sent_;
  sent_ = false;
  std::swap(recording_, onScreen_);
}

TextureId UnchangedFrameSkipper::CreateTexture(const Image& image) {
  mustDraw_ = true;
  return target_.CreateTexture(image);
}

bool UnchangedFrameSkipper::UpdateTexture(TextureId texture, const Image& image) {
  mustDraw_ = true;
  return target_.UpdateTexture(texture, image);
}

void UnchangedFrameSkipper::DestroyTexture(TextureId texture) {
  mustDraw_ = true;
  target_.DestroyTexture(texture);
}

}  // namespace engine
