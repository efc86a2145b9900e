#pragma once
// A box collider: a rectangle of `size` around the offset, scaled and turned with its object.
#include "engine/physics2d/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  Shape2D ComputeWorldShape() const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
