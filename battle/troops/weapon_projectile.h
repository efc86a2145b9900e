#pragma once
// A troop's pooled shot: it flies straight, hits the enemies it touches (one, or an area
// around the hit, with damage over time), knocks the first back, passes through as many as
// its penetration allows, may ricochet once, and goes back to the pool when spent or after
// 7 s of flight.
#include "engine/math/vector.h"
#include "engine/physics2d/trigger_listener2d.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"

class Enemy;
class TroopDataSO;
namespace engine {
class TrailRenderer;
}

class WeaponProjectile : public engine::Component, public engine::TriggerListener2D {
 public:
  static constexpr float kLifeSeconds = 7;
  static constexpr float kSpinDegreesPerSecond = -2160;
  static constexpr float kRicochetSearchRadius = 2;

  engine::Ref<engine::TrailRenderer> trail;  // may be unset
  float particleHitRadius = 1.7f;

  void SetData(const TroopDataSO* troopData, bool elite, engine::Vector2 velocity, bool willRotate,
               const engine::Prefab& hitProjectile);
  // Overrides of the armed values (tests and benchmarks).
  void SetHitValues(float damage, float duration, float radius, float knockBack,
                    float ricochetChance, int penetration);
  void SetTrail(bool isEnabled);
  void ApplyEffect(Enemy* primaryTarget);
  void ApplyKnockbackIfAny(Enemy* primaryTarget, float knockBack);

  engine::Vector2 velocity() const { return velocity_; }
  int penetrationCount() const { return penetrationCount_; }
  float ricochetChance() const { return ricochetChance_; }
  float damage() const { return damage_; }
  bool canMove() const { return canMove_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void ReturnToPool();
  const TroopDataSO* troopData_ = nullptr;
  float damage_ = 0, duration_ = 0, radius_ = 0, knockBack_ = 0, ricochetChance_ = 0;
  int penetrationCount_ = 0;
  float timeBeforeAutoDisappear_ = kLifeSeconds;
  bool canMove_ = false;
  bool willRotate_ = false;
  engine::Vector2 velocity_;
  engine::Prefab hitProjectile_;
  engine::Ref<Enemy> earlierTargetedEnemy_;
};
