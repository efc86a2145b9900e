#pragma once
// Shakes its object away, on the ground plane, from whatever enters the trigger collider on its
// object.
#include "engine/math/vector.h"
#include "engine/physics2d/trigger_listener2d.h"
#include "engine/scene/world.h"

namespace Quorlin::Utils {

class ShakeOnTrigger : public engine::Component, public engine::TriggerListener2D {
 public:
  // A contact begins: the shake away from the other collider's object.
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  // Ends running tweens of this transform at their end, then shakes it along the ground-plane
  // direction from `other` to this object (no strength when `other` is straight above or below).
  void OnTriggerEnter(const engine::Transform* other);

 private:
  float ShakeDuration = 0.2f;  // seconds of game time
  float ShakePower = 0.2f;
  int VibrateCount = 20;
};

}  // namespace Quorlin::Utils
