/*
 * Stands in front of another render target, records a frame's draws and passes them on only when
 * the picture may differ from the one on screen. BeginFrame empties `recording_`, DrawTriangles
 * and SetClipRect append to it, and EndFrame compares it with `onScreen_`, then skips the frame,
 * redraws one area or redraws everything through Send. A read-back sends the recording early, and
 * `sent_` makes the rest of that frame go straight to the target. `mustDraw_` forces a full frame
 * when comparing recordings is not enough, as after a resize or a texture change.
 */
#include "engine/render/unchanged_frame_skipper.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Two absent clips count as equal; the first test has already ruled out one present and one
// absent.
bool SameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  // Comparing bits errs towards drawing: 0.0 and -0.0 count as different, which costs a redraw but
  // hides no change. The empty test keeps memcmp away from the null pointer an empty vector may
  // give.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

// Clearing a vector keeps its capacity, so later frames can record into memory already held.
void UnchangedFrameSkipper::Frame::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
}

// Offsets need no comparison: draws are appended one after another, so equal counts in equal order
// put them at equal places.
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

// Three answers are possible: nullopt asks for a full redraw, an empty rectangle means nothing
// visible changed, and another rectangle bounds what must be redrawn. Frames whose clear colour,
// command list or clips differ get nullopt, because the comparison pairs draws by position in the
// list.
std::optional<PixelRect> UnchangedFrameSkipper::Frame::ChangedArea(const Frame& other, int width,
                                                                   int height) const {
  if (!(clear == other.clear) || commands.size() != other.commands.size()) return std::nullopt;
  // Starting from inverted infinities lets the first vertex set all four edges, and leaves x0 > x1
  // when no vertex was covered.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  auto cover = [&](const Frame& f, const Command& c) {
    for (size_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; ++v) {
      const Vector2 p = f.vertices[v].position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  };
  for (size_t i = 0; i < commands.size(); ++i) {
    const Command& a = commands[i];
    const Command& b = other.commands[i];
    if (a.setsClip != b.setsClip || a.texture != b.texture || a.vertexCount != b.vertexCount ||
        a.indexCount != b.indexCount || !SameClip(a.clip, b.clip))
      return std::nullopt;
    if (a.setsClip) continue;
    const bool sameVertices =
        a.vertexCount == 0 ||
        std::memcmp(vertices.data() + a.firstVertex, other.vertices.data() + b.firstVertex,
                    a.vertexCount * sizeof(Vertex)) == 0;
    const bool sameIndices = a.indexCount == 0 || std::memcmp(indices.data() + a.firstIndex,
                                                              other.indices.data() + b.firstIndex,
                                                              a.indexCount * sizeof(int)) == 0;
    if (sameVertices && sameIndices) continue;
    // Both where the draw was and where it is now are drawn again.
    cover(*this, a);
    // Without the old place, a draw that moved would leave its former picture behind.
    cover(other, b);
  }
  if (x0 > x1) return PixelRect{};  // nothing differs
  // Not a finite place (or a draw's edge could not be told): draw it all.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return std::nullopt;
  // Whole pixels around it, and one more each side for filtering at the edges.
  const int left = std::max(static_cast<int>(std::floor(std::max(x0, -1.0f))) - 1, 0);
  // Edges from 10.3 to 20.6 become 9 and 22: floor and ceil give 10 and 21, then one pixel is
  // added each side. Limiting the low edge to -1 loses nothing, as the result is raised to 0
  // anyway.
  const int bottom = std::max(static_cast<int>(std::floor(std::max(y0, -1.0f))) - 1, 0);
  const int right = std::min(static_cast<int>(std::ceil(std::min(x1, 1e8f))) + 1, width);
  const int top = std::min(static_cast<int>(std::ceil(std::min(y1, 1e8f))) + 1, height);
  if (right <= left || top <= bottom) return PixelRect{};  // all of it off screen
  return PixelRect{left, bottom, right - left, top - bottom};
}

// The frame kept for comparison was drawn for the old size, so the next one is drawn whole even if
// its commands are equal.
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
  // The spans are copied, so the caller may reuse its buffers at once. Offsets are stored rather
  // than pointers because the vectors may move as they grow.
  Command c;
  c.texture = texture;
  c.firstVertex = recording_.vertices.size();
  c.vertexCount = vertices.size();
  c.firstIndex = recording_.indices.size();
  c.indexCount = indices.size();
  recording_.commands.push_back(c);
  // Indices stay relative to their own draw. After a draw of 4 vertices and 6 indices the next has
  // firstVertex 4 and firstIndex 6, yet its indices still count from 0, which fits the vertex span
  // Send cuts for it.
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

// The whole command list is replayed in order even when only an area is redrawn, so clips and
// overlapping draws keep their sequence.
void UnchangedFrameSkipper::Send(const Frame& frame, const std::optional<PixelRect>& area) {
  if (area)
    target_.BeginFrameIn(frame.clear, *area);
  else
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
  // The target must hold the frame so far before it can be read. Setting `sent_` keeps a second
  // read from sending the recording again, and leaves the target's frame open until EndFrame
  // closes it.
  if (!sent_) {
    Send(recording_);
    sent_ = true;
  }
  return target_.ReadPixels();
}

bool UnchangedFrameSkipper::SaveFramePng(const std::string& path) {
  if (!sent_) {
    Send(recording_);
    sent_ = true;
  }
  return target_.SaveFramePng(path);
}

void UnchangedFrameSkipper::EndFrame() {
  if (!sent_) {
    std::optional<PixelRect> area;
    // A partial redraw relies on the previous picture still being in the target. A target that
    // does not keep it gets the all-or-nothing comparison below.
    if (!mustDraw_ && target_.KeepsLastFrame()) {
      area = recording_.ChangedArea(onScreen_, target_.width(), target_.height());
      if (area && (area->width <= 0 || area->height <= 0)) {
        // A skipped frame returns before the target's BeginFrame and EndFrame, so nothing is
        // presented.
        ++skipped_;
        // What is on screen is what this frame would show; either serves to compare with.
        std::swap(recording_, onScreen_);
        return;
      }
    } else if (!mustDraw_ && recording_.SameAs(onScreen_)) {
      ++skipped_;
      return;
    }
    // `area` is empty here when the frame must be drawn in full, so only partial redraws are
    // counted.
    if (area) ++parts_;
    Send(recording_, area);
  }
  target_.EndFrame();
  Count(&RenderStats::presents, 1);
  // A read-back frame kept its draws up to the read only; what followed went straight on.
  mustDraw_ = sent_;
  // Reset only after `mustDraw_` has taken its value; the swap then makes this frame the one to
  // compare with and hands the older buffers to the next recording.
  sent_ = false;
  std::swap(recording_, onScreen_);
}

// Recordings hold texture ids, not pixels, so equal commands could show another picture once the
// textures change. A sprite's first draw through TextureCache creates its texture and so makes
// that frame a full one.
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
