/*
 * Moves a pooled shot along its velocity and turns its trigger contacts into damage, knockback and
 * at most one change of direction. SetData arms the shot and lets Update move it; SetHitValues
 * changes only the hit values. OnTriggerEnter2D spends one penetration for each accepted hit.
 * Running out of penetration or of flight time both end in ReturnToPool. OnDisable takes away
 * movement and penetration, so a reused shot needs SetData again before it can fly.
 */
#include "battle/troops/weapon_projectile.h"

#include "battle/enemies/battle_pool.h"
#include "battle/enemies/enemy.h"
#include "battle/waves/enemy_spawner.h"
#include "core/troops/troop_data_so.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/trail_renderer.h"
#include "toolkit/tools/utility.h"

using engine::Vector2;
using engine::Vector3;

void WeaponProjectile::SetData(const TroopDataSO* troopData, bool elite, Vector2 velocity,
                               bool willRotate, const engine::Prefab& hitProjectile) {
  troopData_ = troopData;
  velocity_ = velocity;
  willRotate_ = willRotate;
  hitProjectile_ = hitProjectile;
  canMove_ = true;
  // Without troop data the hit values stay as they were. After OnDisable the penetration is 0, so
  // such a shot flies but hits nothing until SetHitValues gives it some.
  if (troopData) {
    const int L = troopData->GetCurrentLevel();
    damage_ = troopData->GetDamage(L, elite);
    duration_ = troopData->GetDamageDuration(L);
    radius_ = troopData->GetDamageRadius(L);
    knockBack_ = troopData->GetKnockback(L);
    penetrationCount_ = troopData->GetPenetration();
    ricochetChance_ = troopData->GetRicochetChance();
  }
  // The last enemy of an earlier flight must be forgotten, or the reused shot would ignore its
  // first contact with that enemy.
  earlierTargetedEnemy_.reset();
}

void WeaponProjectile::SetHitValues(float damage, float duration, float radius, float knockBack,
                                    float ricochetChance, int penetration) {
  damage_ = damage;
  duration_ = duration;
  radius_ = radius;
  knockBack_ = knockBack;
  ricochetChance_ = ricochetChance;
  penetrationCount_ = penetration;
}

void WeaponProjectile::SetTrail(bool isEnabled) {
  if (!trail) return;
  trail->emitting = isEnabled;
  if (!isEnabled) trail->Clear();
}

void WeaponProjectile::OnEnable() {
  SetTrail(true);
  timeBeforeAutoDisappear_ = kLifeSeconds;
}

void WeaponProjectile::OnDisable() {
  SetTrail(false);
  canMove_ = false;
  penetrationCount_ = 0;
  timeBeforeAutoDisappear_ = kLifeSeconds;
}

void WeaponProjectile::ReturnToPool() {
  BattlePool::Return(gameObject());
}

void WeaponProjectile::Update() {
  if (!canMove_) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  t->SetPosition(t->position() + Vector3(velocity_.x, velocity_.y, 0) * dt);
  timeBeforeAutoDisappear_ -= dt;
  if (timeBeforeAutoDisappear_ <= 0) {
    timeBeforeAutoDisappear_ = kLifeSeconds;
    ReturnToPool();
    return;
  }
  if (willRotate_) {
    Vector3 e = t->eulerAngles();
    // The spin turns only the picture, since the flight follows velocity_. At a step of 1/60 s it
    // is -36 degrees.
    t->SetEulerAngles(Vector3(0, 0, e.z + kSpinDegreesPerSecond * dt));
  }
}

void WeaponProjectile::ApplyEffect(Enemy* primaryTarget) {
  earlierTargetedEnemy_ = primaryTarget;
  const Vector3 here = transform()->position();
  if (hitProjectile_.valid()) BattlePool::Take(hitProjectile_, true, here);
  // No radius means only the touched enemy is hurt. With one, the touched enemy gets no separate
  // hit and is damaged as one of those in range.
  if (radius_ <= 0) {
    primaryTarget->ApplyContinuousDamage(damage_, duration_);
    return;
  }
  EnemySpawner* spawner = EnemySpawner::Get();
  if (!spawner) return;
  for (Enemy* e : spawner->GetEnemiesInRange(here, radius_)) e->ApplyContinuousDamage(damage_, duration_);
}

void WeaponProjectile::ApplyKnockbackIfAny(Enemy* primaryTarget, float knockBack) {
  // Health is read after the damage, so an enemy killed by this hit is not pushed.
  if (knockBack > 0 && primaryTarget->Health() > 0 && !primaryTarget->IsBoss())
    primaryTarget->ApplyKnockback(knockBack);
}

void WeaponProjectile::OnTriggerEnter2D(engine::Collider2D* other) {
  if (penetrationCount_ <= 0 || !other) return;
  Enemy* enemy = other->GetComponent<Enemy>();
  // Only the latest enemy is remembered: after A and then B, a new contact with A counts again.
  if (!enemy || earlierTargetedEnemy_.get() == enemy) return;
  engine::Ref<Enemy> hit(enemy);
  ApplyEffect(enemy);
  // The hit may have killed it and sent it back to the pool: it is still the same object.
  if (hit) ApplyKnockbackIfAny(enemy, knockBack_);
  --penetrationCount_;
  if (ricochetChance_ > 0) {
    const float draw = Tools::Utility::RandomExtended(0.0f, 1.0f);
    // A won draw gives back the penetration just spent. With penetration 1, chance 0.3 and draw
    // 0.2 the count goes 1, 0, 1 and the shot flies on; the next hit brings it to 0 and returns
    // it.
    if (ricochetChance_ > draw) {
      ++penetrationCount_;
      EnemySpawner* spawner = EnemySpawner::Get();
      const Vector3 here = transform()->position();
      if (Enemy* next = spawner ? spawner->GetNearestEnemyToShoot(here, kRicochetSearchRadius)
                                : nullptr) {
        const Vector3 d = next->transform()->position() - here;
        const Vector2 dir(d.x, d.y);
        // Dividing by the length keeps the speed: velocity (3, 4) has speed 5, so a target at
        // offset (0, 2) gives (0, 5).
        const float len = dir.magnitude();
        // A target sitting on the projectile gives no direction: the flight goes on as it was.
        if (len > 1e-5f) velocity_ = dir * (velocity_.magnitude() / len);
      }
    }
    // Cleared whether the draw won or lost, so a flight gets a single draw, on its first accepted
    // hit.
    ricochetChance_ = 0;
  }
  if (penetrationCount_ <= 0) ReturnToPool();
}
