/*
 * Plays the particle effect each time the object is enabled, waits for its duration in a coroutine
 * and then gives the object to the pool, or destroys it when there is none.
 */
#include "core/pool/disposable_particles.h"

#include "core/pool/object_pool.h"
#include "engine/base/log.h"

void DisposableParticles::OnEnable() {
  // lookedUp_ remembers a failed search too, so later enables do not repeat it and only log the
  // warning.
  if (!particle && !lookedUp_) {
    particle = GetComponent<engine::ParticleSystem>();
    lookedUp_ = true;
  }
  if (!particle) {
    engine::Log::Warning("DisposableParticles on '" + gameObject()->name() +
                         "' has no particle system to play");
    return;
  }
  particle->Play();
  StartCoroutine(WaitToDestroy());
}

void DisposableParticles::OnDisable() {
  if (particle) particle->Stop();
}

engine::Routine DisposableParticles::WaitToDestroy() {
  co_await engine::WaitForSeconds(particle ? particle->duration : 0.0f);
  transform()->SetParent(nullptr, true);
  if (ObjectPool* pool = ObjectPool::instance()) {
    pool->ReturnToPool(gameObject());
  } else {
    // Nowhere to file it: an effect that has played out is of no further use.
    engine::Log::Warning("No object pool to take back '" + gameObject()->name() + "'; destroyed");
    engine::Destroy(gameObject());
  }
}
