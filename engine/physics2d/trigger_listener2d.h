#pragma once
// Implemented by components that want to hear the trigger contacts of a collider on their own
// object. `other` is the collider on the far side, alive for the duration of the call. Either
// side may be deactivated or destroyed inside the call; the physics world copes.
namespace engine {

class Collider2D;

class TriggerListener2D {
 public:
  virtual ~TriggerListener2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}
};

}  // namespace engine
