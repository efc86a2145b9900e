#pragma once
// One fighter of a troop unit: it looks for the nearest enemy worth a shot within its range,
// pays one essence of its unit's store per shot, reserves the shot's damage on the enemies it
// will hit, turns its gun or plays its attack, and fires one or two pooled projectiles.
#include <functional>

#include "core/types/game_types.h"
#include "engine/math/vector.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"

class Enemy;
class TroopDataSO;
namespace engine {
class Animator;
}

class Troop : public engine::Component {
 public:
  using HasEnoughEssence = std::function<bool(int)>;
  using DeductEssence = std::function<void(int)>;
  static constexpr float kGunTurnSeconds = 0.125f;
  static constexpr float kSplitOffset = 0.1f;
  static inline int key_fire = -1;

  // Authored on the template.
  engine::Prefab projectileObjT;
  engine::Vector3 projectileScale{1, 1, 1};  // the template's world scale
  engine::Ref<engine::Transform> pojectileStartingPosT;
  engine::Ref<engine::Animator> animator;
  engine::Prefab projectileHitPs;  // may be unset
  engine::Prefab muzzleFlash;      // a pooled flash at the muzzle on each shot; may be unset
  float speed = 5;
  bool willProjectileRotate = false;
  engine::Ref<engine::Transform> gunObjectT;  // may be unset
  UNIT_TYPE troopType = UNIT_TYPE::MILITARY;
  bool isElite = false;
  engine::Ref<engine::Animator> swordAnimator;  // may be unset

  void Init(HasEnoughEssence hasEnoughEssenceToShoot, DeductEssence deductEssenceToShoot);
  bool initialised() const { return static_cast<bool>(hasEssenceToShoot_); }
  // Pays one shot's essence when the unit's store holds it.
  bool TryPayShot();

  const TroopDataSO* troopData() const { return troopData_; }
  float attackRate() const { return attackRate_; }
  float attackRange() const { return attackRange_; }
  float splitChance() const { return splitChance_; }
  float attackCooldown() const { return attackCooldown_; }
  int shotsFired() const { return shotsFired_; }
  int level() const;

  void Shoot(Enemy* primaryTargetEnemy);
  // Reserved damage per target of one shot: the hit plus all its damage over time.
  static float ReservedDamage(float damage, float duration);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void RefreshSkillValues();
  void CheckForSplitChance(engine::Vector2 velocity, float angle, engine::Vector3 startPos);
  void ProjectileCreate(engine::Vector2 velocity, float angle, engine::Vector3 startPos);
  HasEnoughEssence hasEssenceToShoot_;
  DeductEssence deductEssenceToShoot_;
  const TroopDataSO* troopData_ = nullptr;
  float attackCooldown_ = 0;
  float attackRate_ = 1;
  float attackRange_ = 0;
  float splitChance_ = 0;
  int shotsFired_ = 0;
  engine::SubscriptionId skillSub_ = 0;
};
