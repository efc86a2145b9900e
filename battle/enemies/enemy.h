#pragma once
// A pooled enemy: it appears (an optional effect and a scale-in), walks straight to the point
// `attackRange` short of its hit point on the fence, and attacks on a fixed cooldown; a
// non-boss dies with its first hit on the fence. Troops damage it, push it back and reserve
// damage against its predicted life. Hits show one summed number per 0.3 s and a short flash.
#include "battle/enemies/enemy_data.h"
#include "engine/effects/floating_text.h"
#include "engine/event/event.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

class Fence;
namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class Enemy : public engine::Component {
 public:
  struct EnemyProperty {
    float speed = 0;
    engine::Vector3 speedVec;
    engine::Vector3 targetMoveLocalPos;
    engine::Vector3 targetHitLocalPos;
  };
  // One attack as it was when made: it lands with these values even when its enemy has died
  // or been taken again from the pool meanwhile.
  struct PendingHit {
    engine::Ref<Fence> fence;
    engine::Ref<Enemy> attacker;
    float damage = 0;
    engine::Vector3 hitPoint;
    int incarnation = 0;
    bool boss = false;
  };

  static constexpr float _damageShowInterval = 0.3f;
  static inline int key_move = -1;
  static inline int key_fire = -1;
  // Death listeners run in a fixed order: the kill count first (the spawner, which may end
  // the level), then everyone else.
  static inline engine::Event<Enemy*> OnDeathCounted;
  static inline engine::Event<Enemy*> OnDeath;
  engine::Event<Enemy*, float> OnGetDamage;

  // Authored.
  EnemyDataSO baseData;
  float weaponEffectDelayAfterHitAnimationStart = 0.2f;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> spriteT;
  engine::FloatingTextStyle damageNumberTemplate;
  engine::Prefab appearingPs;  // optional
  engine::Ref<engine::SpriteRenderer> bodySpriteRenderer;
  engine::Color damageFlashColor = engine::Color(1, 0.3f, 0.3f, 0.8f);

  EnemyProperty enemyProperty;

  float Health() const { return health_; }
  float MaxHealth() const { return maxHealth_; }
  float currentDamage() const { return currentDamage_; }
  float probableLife() const { return probableLife_; }
  bool ProbablyWillBeDiedSoon() const { return probableLife_ <= 0; }
  bool isReachedToTargetPos() const { return isReachedToTargetPos_; }
  float attackCooldown() const { return attackCooldown_; }
  ENEMY_TYPE EnemyType() const { return baseData.enemyType; }
  bool IsBoss() const { return baseData.isBoss; }
  // Which use of this pooled object is running; a new one starts at every Init.
  int incarnation() const { return incarnation_; }
  bool appeared() const { return appeared_; }

  void Init(float healthMultiplier, float damageMultiplier, engine::Vector3 targetWorldPosition,
            Fence* fence);
  void TakeDamage(float dmg, bool decreasePredictedLife, bool hideDamageNumber = false);
  void ApplyContinuousDamage(float damage, float duration);
  void DecreaseProbableLife(float damage) { probableLife_ -= damage; }
  void ApplyKnockback(float knockbackDistance = 0.1f);
  // Against the walking direction, unit length; (0, 0) for an enemy standing still.
  engine::Vector2 GetKnockbackDirection() const;
  virtual void Shoot();
  void DamageFence();
  void Death();

  // The hit the enemy would deal now, and the landing of a captured one.
  PendingHit CaptureHit();
  static void LandHit(const PendingHit& hit);
  engine::Vector3 HitWorldPoint() const;

  void Awake() override;
  void Update() override;

 protected:
  engine::Routine ContinuousDamageRoutine(float damage, float duration);
  void ShowDamageNumber();
  void ShowDamageFlash();
  void FlushDamageNumber();

 private:
  void Appear(float healthMultiplier, float damageMultiplier);
  float health_ = 0, maxHealth_ = 0, currentDamage_ = 0;
  float probableLife_ = 0;
  float balanceProbableLifeLeft_ = 1;
  float attackCooldown_ = 0;
  bool isReachedToTargetPos_ = false;
  bool appeared_ = false;
  float commulativeDamage_ = 0;
  float nextShowAtMinTime_ = 0;
  int incarnation_ = 0;
  engine::TweenHandle showDamageNumberTween_;
  engine::TweenHandle knockbackTween_;
  engine::TweenHandle appearTween_;
  engine::RoutineHandle continuousRoutine_;
  engine::Ref<Fence> fence_;
};

// The ranged kind: its attack throws a pooled projectile on an arc to the fence.
class ProjectileThrowingEnemy : public Enemy {
 public:
  engine::Prefab projectileObjT;
  engine::Ref<engine::Transform> pojectileStartingPosT;
  engine::Prefab projectileHitPs;

  // Seconds of flight for a throw over `distance`.
  static float FlightTime(float distance);
  void Shoot() override;
};
