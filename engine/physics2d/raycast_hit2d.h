#pragma once
// What a ray met first.
#include "engine/math/vector.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing was hit
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
