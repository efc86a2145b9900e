#pragma once
// A circle collider. Its world radius is the radius times the larger of the object's world
// x and y scales.
#include "engine/physics2d/collider2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  Shape2D ComputeWorldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
