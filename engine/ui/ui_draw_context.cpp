/*
 * Turns quads and triangle lists in a graphic's local units into screen-space vertices and gathers
 * them in one pending batch. Begin sets the matrix, camera, alpha and clip that the drawing calls
 * read, so it comes before each graphic. Those calls end in Push, which sends the pending batch to
 * the backend when the texture or clip changes. The destructor sends whatever is left.
 */
#include "engine/ui/ui_draw_context.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

UiDrawContext::UiDrawContext(Painter& painter, TextureCache& textures, UiSystem& system)
    : painter_(painter), textures_(textures), system_(system) {}

// Pending triangles go out first because they still need the applied clip; only then is the clip
// lifted for later drawing.
UiDrawContext::~UiDrawContext() {
  Flush();
  if (clipApplied_ && appliedClip_) painter_.SetClipRect(std::nullopt);
}

void UiDrawContext::Begin(const Matrix4x4& localToWorld, const Camera* camera, float alpha,
                          const std::optional<PixelRect>& clip) {
  matrix_ = localToWorld;
  camera_ = camera;
  alpha_ = alpha;
  clip_ = clip;
}

Vector2 UiDrawContext::ToScreen(Vector3 world) const {
  return RectTransformUtility::WorldToScreenPoint(camera_, world);
}

// Measured by projecting unit steps, so the canvas scale and camera are included: a unit step
// landing 2 pixels away gives 2.
Vector2 UiDrawContext::pixelScale() const {
  const Vector2 o = ToScreen(matrix_.MultiplyPoint({0, 0, 0}));
  const Vector2 x = ToScreen(matrix_.MultiplyPoint({1, 0, 0}));
  const Vector2 y = ToScreen(matrix_.MultiplyPoint({0, 1, 0}));
  return {(x - o).magnitude(), (y - o).magnitude()};
}

void UiDrawContext::Quad(TextureId texture, const Vector2 (&pos)[4], const Vector2 (&uv)[4],
                         Color color) {
  const Color32 c = Color32::From(color.WithAlpha(color.a * alpha_));
  if (c.a == 0) return;
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = {ToScreen(matrix_.MultiplyPoint({pos[i].x, pos[i].y, 0})), c, uv[i]};
  }
  static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
  Push(texture, v, kIdx);
}

void UiDrawContext::Quad(TextureId texture, const Rect& r, const UvRect& uv, Color color) {
  const Vector2 pos[4] = {
      {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  // Local y runs up but v runs down, so the bottom corners take v1.
  const Vector2 uvs[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
  Quad(texture, pos, uvs, color);
}

void UiDrawContext::Triangles(TextureId texture, std::span<const UiVertex> vertices,
                              std::span<const int> indices) {
  scratch_.clear();
  for (const UiVertex& u : vertices) {
    Color col = u.color;
    col.a *= alpha_;
    scratch_.push_back({ToScreen(matrix_.MultiplyPoint({u.position.x, u.position.y, 0})),
                        Color32::From(col), u.uv});
  }
  Push(texture, scratch_, indices);
}

void UiDrawContext::Push(TextureId texture, std::span<const Vertex> vertices,
                         std::span<const int> indices) {
  // The old batch is flushed before the clip moves, since it was gathered under the old one.
  // clipApplied_ makes the first Push set a clip even when that clip is none.
  if (texture != batchTexture_ || !clipApplied_ || clip_ != appliedClip_) {
    Flush();
    if (!clipApplied_ || clip_ != appliedClip_) {
      painter_.SetClipRect(clip_);
      appliedClip_ = clip_;
      clipApplied_ = true;
    }
    batchTexture_ = texture;
  }
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Indices count from the caller's first vertex: after 4 batched vertices, 0, 1, 2 become 4, 5,
  // 6.
  for (int i : indices) indices_.push_back(base + i);
}

void UiDrawContext::Flush() {
  if (indices_.empty()) return;
  // What the painter has queued goes first, so it stays beneath these triangles.
  painter_.Flush();
  painter_.backend().DrawTriangles(batchTexture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

TextureId UiDrawContext::Picture(const Object& owner, uint64_t version,
                                 const engine::Image& image) {
  return system_.PictureTexture(painter_.backend(), owner, version, image);
}

}  // namespace engine::ui
