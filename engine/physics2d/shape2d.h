#pragma once
// Collider shapes placed in the world: circles and oriented boxes, with the overlap and ray
// tests between them. Touching counts as overlapping.
#include "engine/math/vector.h"

namespace engine {

struct Bounds2D {
  Vector2 min, max;
  bool Overlaps(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

struct Shape2D {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Circle;
  Vector2 center;
  float radius = 0;                  // circles
  Vector2 axisX{1, 0}, axisY{0, 1};  // boxes: unit axes in the world
  Vector2 halfExtents;               // boxes: half size along the axes

  static Shape2D Circle(Vector2 center, float radius);
  static Shape2D Box(Vector2 center, Vector2 axisX, Vector2 axisY, Vector2 halfExtents);

  Bounds2D bounds() const;
  bool ContainsPoint(Vector2 p) const;
  bool OverlapsCircle(Vector2 c, float r) const;
  bool Overlaps(const Shape2D& other) const;
  // Where a ray from `origin` along the unit `direction` first meets the shape, within
  // `maxDistance`. A ray that starts inside meets it at distance 0 with the normal against it.
  bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance,
               Vector2& normal) const;
};

}  // namespace engine
