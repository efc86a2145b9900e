#pragma once
// On a particle-effect template: an effect taken from the pool plays by itself and hands its
// object back to the pool once the effect's duration (game time) has passed, so callers can
// take such effects and forget them. Deactivated early by someone else, it is not returned.
#include "engine/render/particle_system.h"
#include "engine/scene/world.h"

class DisposableParticles : public engine::Component {
 public:
  // The effect to play; when unset, the one on this object, looked up when first enabled.
  engine::Ref<engine::ParticleSystem> particle;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine WaitToDestroy();
  bool lookedUp_ = false;
};
