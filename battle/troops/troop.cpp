/*
 * Update counts down a cooldown, asks the spawner for a target and calls Shoot, which pays,
 * reserves damage, works out the aim and fires, either at once or after a gun turn.
 * CheckForSplitChance then picks one or two projectiles, and ProjectileCreate takes each from the
 * pool. The owner must call Init first, as it supplies the essence callbacks and loads the troop
 * data. Rate and split chance are read again when a skill of this troop's kind is chosen.
 */
#include "battle/troops/troop.h"

#include <cmath>

#include "battle/enemies/battle_pool.h"
#include "battle/enemies/enemy.h"
#include "battle/skills/skill_controller.h"
#include "battle/troops/weapon_projectile.h"
#include "battle/waves/enemy_spawner.h"
#include "core/game_manager.h"
#include "core/statics/statics.h"
#include "core/troops/troop_data_so.h"
#include "engine/base/random.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "toolkit/tools/utility.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Degrees, counterclockwise positive, from (-1, 0) to (x, y); 0 for a zero direction.
float AngleFromLeft(float x, float y) {
  if (x == 0 && y == 0) return 0;
  float a = std::atan2(y, x) - 3.14159265f;
  // Up (0, 1) gives 90 - 180 = -90 degrees. Down gives -90 - 180 = -270, which the remainder
  // brings to 90, the shorter turn.
  a = std::remainder(a, 2 * 3.14159265f);
  return a * 180.0f / 3.14159265f;
}
}  // namespace

void Troop::Awake() {
  // The hash is shared by all troops, so the first one to wake computes it for the rest.
  if (key_fire == -1) key_fire = engine::Animator::StringToHash("Fire");
}

void Troop::Init(HasEnoughEssence hasEnoughEssenceToShoot, DeductEssence deductEssenceToShoot) {
  GameManager* gm = GameManager::GetInstance();
  // Set before the range and the skill values, since level() and RefreshSkillValues both read it.
  troopData_ = gm ? gm->GetTroopData(troopType) : nullptr;
  attackRange_ = troopData_ ? troopData_->GetAttackRange(level()) : 0;
  RefreshSkillValues();
  hasEssenceToShoot_ = std::move(hasEnoughEssenceToShoot);
  deductEssenceToShoot_ = std::move(deductEssenceToShoot);
}

int Troop::level() const {
  return troopData_ ? troopData_->GetCurrentLevel() : 1;
}

void Troop::RefreshSkillValues() {
  // Without data the defaults stay: one attack per second and no split chance.
  if (!troopData_) return;
  attackRate_ = troopData_->GetFireRate(level(), isElite);
  splitChance_ = troopData_->GetFireArmSplitChance();
}

bool Troop::TryPayShot() {
  // Before Init the check is empty and no shot can be paid. Init must be given both callbacks,
  // because only this one is tested before use.
  if (!hasEssenceToShoot_ || !hasEssenceToShoot_(1)) return false;
  deductEssenceToShoot_(1);
  return true;
}

void Troop::OnEnable() {
  skillSub_ = SkillController::OnUpdateSelectedCardData.Add(
      [this](SkillType type) {
        // The type is tested first because the event also carries skills that are not troop kinds,
        // such as the hub's.
        if (Statics::IsTroopType(type) && Statics::ToUnitType(type) == troopType)
          RefreshSkillValues();
      },
      lifeFlag());
}

void Troop::OnDisable() {
  SkillController::OnUpdateSelectedCardData.Remove(skillSub_);
}

float Troop::ReservedDamage(float damage, float duration) {
  // Damage 10 over a duration of 3 reserves 10 + 6 * (ratio * 10); a duration of 0 reserves just
  // the hit.
  return duration > 0 ? damage + 2 * duration * (Statics::ContinuousDamageRatio * damage) : damage;
}

void Troop::Update() {
  // The cooldown keeps running without a target, and finding none does not reset it, so a waiting
  // troop fires on the first frame an enemy is in range.
  attackCooldown_ -= engine::Time::deltaTime();
  if (attackCooldown_ > 0) return;
  EnemySpawner* spawner = EnemySpawner::Get();
  if (!spawner) return;
  Enemy* target = spawner->GetNearestEnemyToShoot(transform()->position(), attackRange_);
  if (!target) return;
  // Shoot can refuse, for lack of essence for instance; the cooldown is set either way, so the
  // next try waits a full interval, 0.25 s at a rate of 4.
  Shoot(target);
  // Set, not carried over: a late frame does not earn an early next shot.
  attackCooldown_ = attackRate_ > 0 ? 1 / attackRate_ : 1;
}

void Troop::Shoot(Enemy* primaryTargetEnemy) {
  if (GameManager::CurrentGameplayStatus() != GameplayStatus::Playing) return;
  // Payment is the last condition, so a shot refused for another reason costs nothing.
  if (!primaryTargetEnemy || !TryPayShot()) return;
  ++shotsFired_;
  const int L = level();
  const float radius = troopData_ ? troopData_->GetDamageRadius(L) : 0;
  const float duration = troopData_ ? troopData_->GetDamageDuration(L) : 0;
  const float damage = troopData_ ? troopData_->GetDamage(L, isElite) : 0;
  const float reserved = ReservedDamage(damage, duration);
  // Damage is reserved when the shot is fired, not when it lands. With a radius, each enemy found
  // around the target gets the full amount.
  if (radius <= 0) {
    primaryTargetEnemy->DecreaseProbableLife(reserved);
  } else if (EnemySpawner* spawner = EnemySpawner::Get()) {
    for (Enemy* e : spawner->GetEnemiesInRange(primaryTargetEnemy->transform()->position(), radius))
      e->DecreaseProbableLife(reserved);
  }

  const Vector3 start =
      pojectileStartingPosT ? pojectileStartingPosT->position() : transform()->position();
  const Vector3 to = primaryTargetEnemy->transform()->position() - start;
  Vector2 dir(to.x, to.y);
  const float len = dir.magnitude();
  // A target on top of the muzzle has no direction; zero avoids a division by almost 0, and the
  // angle becomes 0 as well.
  dir = len < 1e-5f ? Vector2(0, 0) : dir * (1 / len);
  const Vector2 velocity = dir * speed;
  const float angle = AngleFromLeft(velocity.x, velocity.y);

  if (gunObjectT) {
    engine::Ref<Troop> self(this);
    // Velocity, angle and start are copied now, so a target that moves during the turn does not
    // change this shot's aim.
    engine::Tween::Rotate(gunObjectT.get(), Vector3(0, 0, angle), kGunTurnSeconds)
        .OnComplete([self, velocity, angle, start] {
          // The troop may have been rebuilt meanwhile (a level change): then nothing.
          if (!self) return;
          if (self->animator) self->animator->SetTrigger(key_fire);
          self->CheckForSplitChance(velocity, angle, start);
        });
    return;
  }
  if (animator) animator->SetTrigger(key_fire);
  if (swordAnimator) swordAnimator->SetTrigger(key_fire);
  CheckForSplitChance(velocity, angle, start);
}

void Troop::CheckForSplitChance(Vector2 velocity, float angle, Vector3 startPos) {
  if (muzzleFlash.valid()) BattlePool::Take(muzzleFlash, true, startPos);
  // A split still costs the single essence already paid. The two projectiles fly in parallel,
  // starting 0.1 to each side along x whatever the firing direction.
  if (engine::Random::value() <= splitChance_) {
    ProjectileCreate(velocity, angle, startPos - Vector3(kSplitOffset, 0, 0));
    ProjectileCreate(velocity, angle, startPos + Vector3(kSplitOffset, 0, 0));
  } else {
    ProjectileCreate(velocity, angle, startPos);
  }
}

void Troop::ProjectileCreate(Vector2 velocity, float angle, Vector3 startPos) {
  if (!projectileObjT.valid()) return;
  engine::GameObject* go = BattlePool::Take(projectileObjT, false, Vector3());
  if (!go) return;
  auto* projectile = go->GetComponent<WeaponProjectile>();
  if (projectile)
    projectile->SetData(troopData_, isElite, velocity, willProjectileRotate, projectileHitPs);
  Tools::Utility::SetLossyScale(go->transform(), projectileScale);
  go->transform()->SetPosition(startPos);
  // Activated after data, scale and position are set, so whatever runs on activation sees this
  // shot's values and not those of an earlier use.
  go->SetActive(true);
  // A projectile with a particle system on its root is played unrotated; others are turned to the
  // firing angle.
  if (auto* ps = go->GetComponent<engine::ParticleSystem>())
    ps->Play();
  else
    go->transform()->SetEulerAngles(Vector3(0, 0, angle));
}
