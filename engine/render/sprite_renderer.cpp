/*
 * Carries the sprite's local rectangle through the object's transform, for its world bounds and
 * for drawing. Draw goes on to screen space, drops quads outside the screen and hands the rest to
 * the painter with a texture from the cache. Both paths accept a null sprite.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/render/sprite_library.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {
// Goes round the edge from the minimum corner, so neighbours in the array share a side.
std::array<Vector3, 4> Corners(const Rect& r) {
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMax(), r.yMin(), 0},
          Vector3{r.xMax(), r.yMax(), 0}, Vector3{r.xMin(), r.yMax(), 0}};
}
}  // namespace

void SpriteRenderer::SetSprite(const std::string& name) {
  sprite = SpriteLibrary::Shared().Get(name);
}

Rect SpriteRenderer::bounds() const {
  if (!sprite) return {transform()->position().x, transform()->position().y, 0, 0};
  const Matrix4x4 m = transform()->localToWorldMatrix();
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  // All four corners are needed once the object is rotated: a unit square turned by 45 degrees has
  // bounds about 1.41 wide.
  for (const Vector3& c : Corners(localBounds())) {
    const Vector3 w = m.MultiplyPoint(c);
    mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
    mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
  }
  return Rect::MinMax(mn, mx);
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (!sprite) return;
  const Matrix4x4 m = context.worldToScreen * transform()->localToWorldMatrix();
  std::array<Vector2, 4> screen;
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  const auto corners = Corners(localBounds());
  for (size_t i = 0; i < 4; ++i) {
    const Vector3 p = m.MultiplyPoint(corners[i]);
    screen[i] = {p.x, p.y};
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  // Tested before the texture is fetched, so an off-screen sprite neither creates one nor waits
  // for atlas pictures.
  if (!Rect::MinMax(mn, mx).Overlaps(context.screenRect)) return;
  context.painter.DrawQuad(context.textures.Get(*sprite), screen, UvRect{}.Flipped(flipX, flipY),
                           Tinted(color));
}

}  // namespace engine
