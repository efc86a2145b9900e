#pragma once
// The drawing seam of the UI: graphics describe themselves in their own local units and this
// turns that into screen triangles for the render backend, batched by texture and clip.
#include <optional>
#include <span>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/render/painter.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace engine::ui {

class UiSystem;

struct UiVertex {
  Vector2 position;  // local units of the graphic
  Vector2 uv;        // 0..1, v down
  Color color;
};

class UiDrawContext {
 public:
  UiDrawContext(Painter& painter, TextureCache& textures, UiSystem& system);
  ~UiDrawContext();
  UiDrawContext(const UiDrawContext&) = delete;
  UiDrawContext& operator=(const UiDrawContext&) = delete;

  // Placement of the graphic about to draw: local to world, the canvas camera, the alpha its
  // canvas groups give it, and the clip of the masks above it.
  void Begin(const Matrix4x4& localToWorld, const Camera* camera, float alpha,
             const std::optional<PixelRect>& clip);

  // Corners bottom-left, bottom-right, top-right, top-left.
  void Quad(TextureId texture, const Vector2 (&pos)[4], const Vector2 (&uv)[4], Color color);
  void Quad(TextureId texture, const Rect& local, const UvRect& uv, Color color);
  void Triangles(TextureId texture, std::span<const UiVertex> vertices,
                 std::span<const int> indices);

  TextureId SpriteTexture(const Sprite& sprite) { return textures_.Get(sprite); }
  // A texture of a picture owned by `owner` (a text), remade when `version` changes.
  TextureId Picture(const Object& owner, uint64_t version, const engine::Image& image);
  // Screen pixels per local unit along x and y at the graphic being drawn.
  Vector2 pixelScale() const;
  // Sends everything batched so far.
  void Flush();

  // Screen pixels of a world point, through the current camera.
  Vector2 ToScreen(Vector3 world) const;

 private:
  void Push(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices);

  Painter& painter_;
  TextureCache& textures_;
  UiSystem& system_;
  Matrix4x4 matrix_;
  const Camera* camera_ = nullptr;
  float alpha_ = 1;
  std::optional<PixelRect> clip_;
  std::optional<PixelRect> appliedClip_;
  bool clipApplied_ = false;
  TextureId batchTexture_ = kNoTexture;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vertex> scratch_;
};

}  // namespace engine::ui
