#pragma once
// Shakes its object away, on the ground plane, from whatever enters its trigger.
#include "engine/math/vector.h"
#include "engine/scene/world.h"

namespace Quorlin::Utils {

class ShakeOnTrigger : public engine::Component {
 public:
  // A trigger contact with the object of `other`: ends running tweens of this transform at
  // their end, then shakes it along the ground-plane direction from `other` to this object
  // (no strength when `other` is straight above or below).
  void OnTriggerEnter(const engine::Transform* other);

 private:
  float ShakeDuration = 0.2f;  // seconds of game time
  float ShakePower = 0.2f;
  int VibrateCount = 20;
};

}  // namespace Quorlin::Utils
