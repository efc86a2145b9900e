/*
 * Keeps a circle's radius and builds its world shape, which stays a circle under uneven scaling:
 * radius 0.5 with scales 2 and 3 becomes 1.5.
 */
#include "engine/physics2d/circle_collider2d.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = CheckedSize(radius, "radius");
  ShapeChanged();
}

Shape2D CircleCollider2D::ComputeWorldShape() const {
  Vector2 center, ax, ay;
  WorldFrame(center, ax, ay);
  return Shape2D::Circle(center, radius_ * std::max(ax.magnitude(), ay.magnitude()));
}

}  // namespace engine
