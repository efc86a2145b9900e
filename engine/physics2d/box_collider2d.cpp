#include "engine/physics2d/box_collider2d.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = {CheckedSize(size.x, "width"), CheckedSize(size.y, "height")};
  ShapeChanged();
}

Shape2D BoxCollider2D::ComputeWorldShape() const {
  Vector2 center, ax, ay;
  WorldFrame(center, ax, ay);
  float sx = ax.magnitude();
  float sy = ay.magnitude();
  // A flattened axis keeps a usable direction: the other axis turned a quarter.
  Vector2 ux = sx > 1e-6f ? ax / sx : (sy > 1e-6f ? Vector2{ay.y / sy, -ay.x / sy} : Vector2{1, 0});
  Vector2 uy = sy > 1e-6f ? ay / sy : Vector2{-ux.y, ux.x};
  return Shape2D::Box(center, ux, uy, {size_.x * 0.5f * sx, size_.y * 0.5f * sy});
}

}  // namespace engine
