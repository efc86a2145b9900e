/*
 * Runs one pooled enemy through a life that starts in Init and ends in Death. Init clears the
 * object and works out a straight path, and Appear's tween hands over health and damage once the
 * scale-in ends. Update then walks the enemy to its stop point and calls Shoot on a cooldown. An
 * attack is captured as a PendingHit and lands later through LandHit, which hurts the fence and
 * kills a non-boss attacker by way of TakeDamage. Since objects are reused, delayed callbacks that
 * touch the enemy compare incarnation_ with the value they captured.
 */
#include "battle/enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "battle/enemies/battle_pool.h"
#include "battle/enemies/fence.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "core/statics/statics.h"
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "toolkit/tools/utility.h"

using engine::Color;
using engine::Vector3;
namespace Tween = engine::Tween;

namespace {
constexpr float kFlashSeconds = 0.15f;
constexpr float kAppearEffectSeconds = 1.5f;
constexpr float kRangedHitEffectSeconds = 1.2f;

// The engine multiplies a drawing by "_TintColor": a flash is written as a mix toward its
// colour by its alpha, and white is no tint at all.
Color FlashTint(Color c) {
  // With the colour (1, 0.3, 0.3, 0.8), green and blue become 1 + (0.3 - 1) * 0.8 = 0.44 while red
  // stays 1. Alpha is written as 1, because the strength is already mixed in.
  return Color(1 + (c.r - 1) * c.a, 1 + (c.g - 1) * c.a, 1 + (c.b - 1) * c.a, 1);
}

// Movement writes localPosition, so targets are kept in the parent's space. Without a parent,
// local and world space are the same.
Vector3 LocalOf(const engine::Transform* t, Vector3 world) {
  const engine::Transform* parent = t->parent();
  return parent ? parent->InverseTransformPoint(world) : world;
}

Vector3 WorldOf(const engine::Transform* t, Vector3 local) {
  const engine::Transform* parent = t->parent();
  return parent ? parent->TransformPoint(local) : local;
}

// The signed angle in degrees, counterclockwise positive, from `from` to (x, y).
float SignedAngle(engine::Vector2 from, float x, float y) {
  // A vector this short has no usable direction, so it asks for no turn.
  if (x * x + y * y < 1e-10f) return 0;
  float a = std::atan2(y, x) - std::atan2(from.y, from.x);
  // The difference of two atan2 results can lie outside half a turn. From (-1, 0) to (0, -1) it is
  // -90 - 180 = -270 degrees, which is folded here to +90.
  a = std::remainder(a, 2 * 3.14159265f);
  return a * 180.0f / 3.14159265f;
}
}  // namespace

void Enemy::Awake() {
  // The hashes are static and shared by the enemies; -1 marks them as not yet computed.
  if (key_fire == -1) {
    key_move = engine::Animator::StringToHash("Move");
    key_fire = engine::Animator::StringToHash("Fire");
  }
  if (bodySpriteRenderer) bodySpriteRenderer->material();  // this enemy's own copy
}

void Enemy::Init(float healthMultiplier, float damageMultiplier, Vector3 targetWorldPosition,
                 Fence* fence) {
  // Callbacks still waiting from the previous life hold the old number and turn into no-ops from
  // here on.
  ++incarnation_;
  fence_ = fence;
  isReachedToTargetPos_ = false;
  // Health stays 0 until Appear's last callback. Update and TakeDamage both return early on that,
  // so an enemy still scaling in neither walks, attacks nor takes damage.
  health_ = 0;
  balanceProbableLifeLeft_ = 1;
  // A reused object starts clean: nothing of its last life carries over.
  probableLife_ = 0;
  attackCooldown_ = 0;
  commulativeDamage_ = 0;
  nextShowAtMinTime_ = 0;
  appeared_ = false;
  showDamageNumberTween_.Kill();
  // The knockback tween has no incarnation check of its own, so one left running would drag the
  // reused object away from its new spawn point.
  knockbackTween_.Kill();
  appearTween_.Kill();
  if (continuousRoutine_) StopCoroutine(continuousRoutine_);
  continuousRoutine_ = {};
  if (bodySpriteRenderer)
    bodySpriteRenderer->material()->SetColor(Statics::ColorTintColorId, Color::white());
  if (animator) animator->SetBool(key_move, false);
  transform()->SetLocalScale(Vector3(0, 0, 0));

  EnemyProperty& e = enemyProperty;
  e.speed = baseData.movementSpeed;
  // The path is measured from the current localPosition, so the object must already have its
  // parent and its spawn position when Init is called.
  e.targetHitLocalPos = LocalOf(transform(), targetWorldPosition);
  const Vector3 p = transform()->localPosition();
  const Vector3 toHit = e.targetHitLocalPos - p;
  const float length = toHit.magnitude();
  if (length > 1e-6f) {
    // From (0, 0) toward a hit point at (0, -4) with attackRange 0.2, the stop point is (0, -3.8).
    e.targetMoveLocalPos = e.targetHitLocalPos - toHit * (baseData.attackRange / length);
  } else {
    // Spawned on its hit point: no way to walk, it attacks where it stands.
    e.targetMoveLocalPos = p;
  }
  const Vector3 toMove = e.targetMoveLocalPos - p;
  const float moveLength = toMove.magnitude();
  // Units per second along the path. It is zero when the enemy already stands on its stop point,
  // which also leaves it without a knockback direction.
  e.speedVec = moveLength > 1e-6f ? toMove * (e.speed / moveLength) : Vector3();
  if (spriteT) {
    Vector3 s = spriteT->localScale();
    // Taking fabs first makes the facing independent of how the last life left the sprite: x is
    // negative when walking right, and positive when walking left or straight.
    s.x = e.speedVec.x > 0 ? -std::fabs(s.x) : std::fabs(s.x);
    spriteT->SetLocalScale(s);
  }
  Appear(healthMultiplier, damageMultiplier);
}

// Builds one sequence: an optional 0.5 s lead for the effect, then both axes growing together,
// then the callback that brings the enemy to life. The callback waits for the slower axis, so it
// comes 0.5 s after the start, or 1 s with the effect.
void Enemy::Appear(float healthMultiplier, float damageMultiplier) {
  engine::Transform* t = transform();
  engine::SequenceHandle seq = Tween::Sequence();
  if (appearingPs.valid()) {
    seq.AppendInterval(0.5f);
    engine::GameObject* fx =
        BattlePool::Take(appearingPs, true, t->position() + Vector3(0, 0, 1), nullptr);
    if (fx) {
      if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
      engine::Ref<engine::GameObject> ref(fx);
      // The effect is given back by its own timer, apart from the sequence, so killing
      // appearTween_ doesn't keep it out of the pool.
      Tween::DelayedCall(
          kAppearEffectSeconds, [ref] { BattlePool::Return(ref.get()); }, true);
    }
  }
  seq.Append(Tween::ScaleX(t, 1, 0.5f).SetEase(engine::Ease::OutBack));
  seq.Join(Tween::ScaleY(t, 1, 0.3f).SetEase(engine::Ease::OutBack));
  const int life = incarnation_;
  seq.AppendCallback([this, life, healthMultiplier, damageMultiplier] {
    if (life != incarnation_) return;
    transform()->SetLocalScale(Vector3(1, 1, 1));
    if (animator) animator->SetBool(key_move, true);
    // Predicted life starts level with real health: a base of 10 with a multiplier of 1.5 sets all
    // three to 15.
    health_ = maxHealth_ = probableLife_ = static_cast<float>(baseData.health) * healthMultiplier;
    currentDamage_ = baseData.damage * damageMultiplier;
    appeared_ = true;
  });
  seq.SetTarget(this);
  appearTween_ = seq;
}

void Enemy::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::K)) {
    // A debug cheat: only in debug builds of the game state.
    GameManager* gm = GameManager::GetInstance();
    if (gm && gm->isDebug) ApplyKnockback(0.1f);
  }
  if (health_ <= 0 || GameManager::CurrentGameplayStatus() != GameplayStatus::Playing) return;
  const float dt = engine::Time::deltaTime();
  EnemyProperty& e = enemyProperty;
  if (isReachedToTargetPos_) {
    attackCooldown_ -= dt;
    if (attackCooldown_ <= 0) {
      // The interval is the inverse of the rate, so a fireRate of 2 gives 0.5 s. ReadEntry refuses
      // rates of 0 or less, which would break this division.
      attackCooldown_ = 1 / baseData.fireRate;
      Shoot();
    }
  } else {
    const Vector3 p = transform()->localPosition();
    const float step = e.speed * dt;
    // Walks only while more than one step remains, comparing squares to avoid a root. The last,
    // shorter step snaps to the stop point, so a long frame can't carry the enemy past it.
    if ((e.targetMoveLocalPos - p).sqrMagnitude() > step * step) {
      transform()->SetLocalPosition(p + e.speedVec * dt);
    } else {
      transform()->SetLocalPosition(e.targetMoveLocalPos);
      if (animator) animator->SetBool(key_move, false);
      isReachedToTargetPos_ = true;
      // The first attack comes a full interval after arrival, not at once.
      attackCooldown_ = 1 / baseData.fireRate;
    }
  }
  // Damage was reserved that would kill the enemy, yet it lives. Once frames in this state add up
  // to a second, the prediction falls back to real health, so ProbablyWillBeDiedSoon stops
  // reporting a death that did not come.
  if (probableLife_ <= 0 && probableLife_ != health_) {
    balanceProbableLifeLeft_ -= dt;
    if (balanceProbableLifeLeft_ <= 0) {
      balanceProbableLifeLeft_ = 1;
      probableLife_ = health_;
    }
  }
}

// Converted on each call, so the point follows the parent if that moves.
Vector3 Enemy::HitWorldPoint() const {
  return WorldOf(transform(), enemyProperty.targetHitLocalPos);
}

Enemy::PendingHit Enemy::CaptureHit() {
  PendingHit hit;
  hit.fence = fence_;
  hit.attacker = this;
  hit.damage = currentDamage_;
  hit.hitPoint = HitWorldPoint();
  hit.incarnation = incarnation_;
  hit.boss = IsBoss();
  return hit;
}

// The attacker is looked up only after the fence has reacted, since a falling fence runs its
// listeners inside TakeDamage. The self-kill passes the enemy's whole health, which leaves exactly
// 0.
void Enemy::LandHit(const PendingHit& hit) {
  if (hit.fence) hit.fence->TakeDamage(hit.damage, hit.hitPoint);
  // A non-boss spends itself on its hit, but only the life that made the attack.
  Enemy* e = hit.attacker.get();
  if (!hit.boss && e && e->incarnation_ == hit.incarnation && e->health_ > 0)
    e->TakeDamage(e->health_, true, true);
}

void Enemy::Shoot() {
  if (animator) animator->SetTrigger(key_fire);
  // Captured as the animation starts. The lambda owns this copy, so the hit lands after the delay
  // without reading the enemy's later state.
  PendingHit hit = CaptureHit();
  Tween::DelayedCall(
      weaponEffectDelayAfterHitAnimationStart, [hit] { LandHit(hit); }, true);
}

void Enemy::DamageFence() {
  LandHit(CaptureHit());
}

// The amount is clamped to 0..health_: negative damage doesn't heal, and 5 damage on 3 health
// counts as 3. On a killing hit Death runs in the middle, so OnGetDamage fires after OnDeath, with
// the clamped amount.
void Enemy::TakeDamage(float dmg, bool decreasePredictedLife, bool hideDamageNumber) {
  if (health_ <= 0) return;
  const float applied = std::min(std::max(dmg, 0.0f), health_);
  health_ -= applied;
  // A hidden hit (the self-kill at the fence) is never shown, also not with a later number.
  if (!hideDamageNumber) commulativeDamage_ += applied;
  if (health_ <= 0) Death();
  // A hit already reserved through DecreaseProbableLife must not set this flag, or it would be
  // subtracted twice.
  if (decreasePredictedLife) probableLife_ -= applied;
  if (!hideDamageNumber) ShowDamageNumber();
  ShowDamageFlash();
  OnGetDamage.Invoke(this, applied);
}

// Keeps at most one number waiting. If one is shown at 1.0 s, the next may come at 1.3 s; hits at
// 1.1 and 1.2 re-arm the tween for the time left and appear as one sum.
void Enemy::ShowDamageNumber() {
  showDamageNumberTween_.Kill();
  // A dead enemy shows what it took at once: it will not be there to show it later.
  const float now = engine::Time::time();
  if (now < nextShowAtMinTime_ && health_ > 0) {
    engine::Ref<Enemy> self(this);
    const int life = incarnation_;
    showDamageNumberTween_ = Tween::DelayedCall(
        nextShowAtMinTime_ - now,
        [self, life] {
          if (self && self->incarnation_ == life) self->ShowDamageNumber();
        },
        true);
    return;
  }
  FlushDamageNumber();
}

void Enemy::FlushDamageNumber() {
  showDamageNumberTween_.Kill();
  // Nothing is pending after Death has flushed, so the ShowDamageNumber call that follows in
  // TakeDamage ends here.
  if (commulativeDamage_ <= 0) return;
  // Rounds up so that a hit of 0.3 shows as 1. The small subtraction keeps float noise from
  // turning a sum of 5.00001 into 6.
  engine::FloatingText::Spawn(damageNumberTemplate, transform()->position(),
                              static_cast<int>(std::ceil(commulativeDamage_ - 1e-4f)));
  commulativeDamage_ = 0;
  nextShowAtMinTime_ = engine::Time::time() + _damageShowInterval;
}

void Enemy::ShowDamageFlash() {
  if (!bodySpriteRenderer) return;
  bodySpriteRenderer->material()->SetColor(Statics::ColorTintColorId, FlashTint(damageFlashColor));
  engine::Ref<engine::SpriteRenderer> body = bodySpriteRenderer;
  engine::Ref<Enemy> self(this);
  // Without this number, a timer from the last life could cut short a flash in the next one.
  const int life = incarnation_;
  Tween::DelayedCall(
      kFlashSeconds,
      [body, self, life] {
        if (body && self && self->incarnation_ == life)
          body->material()->SetColor(Statics::ColorTintColorId, Color::white());
      },
      true);
}

void Enemy::ApplyContinuousDamage(float damage, float duration) {
  // A new effect replaces the running one; they don't stack. The first hit lands in full at once
  // and may kill, so health is checked before the routine starts.
  if (continuousRoutine_) StopCoroutine(continuousRoutine_);
  continuousRoutine_ = {};
  TakeDamage(damage, false, false);
  if (duration > 0 && health_ > 0)
    continuousRoutine_ = StartCoroutine(ContinuousDamageRoutine(damage, duration));
}

engine::Routine Enemy::ContinuousDamageRoutine(float damage, float duration) {
  float elapsed = 0;
  const float perTick = Statics::ContinuousDamageRatio * damage;
  while (elapsed < duration && health_ > 0) {
    float tick = Statics::DamageTickDuration;
    // The last tick is cut to the time left and its damage scaled to match: a duration of 2.5
    // ticks deals two full portions and one half.
    if (elapsed + tick > duration) tick = duration - elapsed;
    co_await engine::WaitForSeconds(tick);
    elapsed += tick;
    TakeDamage(tick / Statics::DamageTickDuration * perTick, false, false);
  }
}

// speedVec keeps its walking value after arrival, so an enemy attacking at its stop point can
// still be pushed back.
engine::Vector2 Enemy::GetKnockbackDirection() const {
  const engine::Vector2 dir(-enemyProperty.speedVec.x, -enemyProperty.speedVec.y);
  const float len = dir.magnitude();
  return len > 1e-5f ? dir * (1 / len) : engine::Vector2(0, 0);
}

void Enemy::ApplyKnockback(float knockbackDistance) {
  if (knockbackDistance <= 0) return;
  // Sends Update back to walking. Arriving again restarts the cooldown, so a push also delays the
  // next attack.
  isReachedToTargetPos_ = false;
  if (animator) animator->SetBool(key_move, true);
  const engine::Vector2 dir = GetKnockbackDirection();
  // Two pushes must not write the position together. The new one starts from wherever the old one
  // had brought the enemy.
  knockbackTween_.Kill();
  engine::Transform* t = transform();
  const Vector3 from = t->localPosition();
  const engine::Vector2 start(from.x, from.y);
  const engine::Vector2 end = start + dir * knockbackDistance;
  engine::Ref<engine::Transform> ref(t);
  knockbackTween_ = Tween::To<engine::Vector2>(
                        t,
                        [ref] {
                          Vector3 p = ref->localPosition();
                          return engine::Vector2(p.x, p.y);
                        },
                        [ref](engine::Vector2 v) {
                          // Only x and y are animated; z is read afresh at each step and kept.
                          Vector3 p = ref->localPosition();
                          ref->SetLocalPosition(Vector3(v.x, v.y, p.z));
                        },
                        end, 0.1f)
                        .SetEase(engine::Ease::OutQuart);
}

// Timers stop first, so none can act on the pooled object. The number is flushed while the enemy
// is still in place, and the object goes back to the pool last, after the death listeners have
// read it.
void Enemy::Death() {
  if (continuousRoutine_) StopCoroutine(continuousRoutine_);
  continuousRoutine_ = {};
  knockbackTween_.Kill();
  appearTween_.Kill();
  // What it took last is shown now, and its flash ends with it.
  FlushDamageNumber();
  if (bodySpriteRenderer)
    bodySpriteRenderer->material()->SetColor(Statics::ColorTintColorId, Color::white());
  OnDeathCounted.Invoke(this);
  OnDeath.Invoke(this);
  if (IsBoss() && VibrationManager::instance) VibrationManager::instance->PlayHapticMedium();
  AudioManager::CallPlaySFX(Sound::EnemyDeath);
  BattlePool::Return(gameObject());
}

// ---- throwing kind ----

float ProjectileThrowingEnemy::FlightTime(float distance) {
  return Tools::Utility::LerpInRange(distance, 0.2f, 5, 0.4f, 2, true);
}

// Aims at the hit point captured now and plays the throw as a sequence: wait for the animation,
// place the projectile, fly, land the hit.
void ProjectileThrowingEnemy::Shoot() {
  if (animator) animator->SetTrigger(key_fire);
  const Vector3 start =
      pojectileStartingPosT ? pojectileStartingPosT->position() : transform()->position();
  PendingHit hit = CaptureHit();
  const Vector3 end = hit.hitPoint;
  const Vector3 direction = end - start;
  const float distance = direction.magnitude();
  const float flight = FlightTime(distance);
  engine::GameObject* projectile =
      projectileObjT.valid() ? BattlePool::Take(projectileObjT, false, Vector3()) : nullptr;
  engine::GameObject* hitFx =
      projectileHitPs.valid() ? BattlePool::Take(projectileHitPs, true, Vector3()) : nullptr;
  // The effect is taken early but must stay quiet until the projectile arrives.
  if (hitFx)
    if (auto* ps = hitFx->GetComponent<engine::ParticleSystem>()) ps->Stop(true);
  engine::Ref<engine::GameObject> proj(projectile), fx(hitFx);
  const bool hasParticles = projectile && projectile->GetComponent<engine::ParticleSystem>();

  // Not stored in a member, so Death and Init don't cancel it: a projectile in the air still lands
  // after its thrower has died.
  engine::SequenceHandle seq = Tween::Sequence();
  seq.AppendInterval(weaponEffectDelayAfterHitAnimationStart);
  seq.AppendCallback([proj, start, direction, hasParticles] {
    if (!proj) return;
    proj->transform()->SetPosition(start);
    proj->SetActive(true);
    // The direction the drawing faces when unrotated: down for a particle projectile, left for a
    // sprite. Thrown straight down, the first turns 0 degrees and the second 90.
    engine::Vector2 from = hasParticles ? engine::Vector2(0, -1) : engine::Vector2(-1, 0);
    proj->transform()->SetEulerAngles(Vector3(0, 0, SignedAngle(from, direction.x, direction.y)));
    if (hasParticles) proj->GetComponent<engine::ParticleSystem>()->Play();
  });
  // The arc grows with the distance, 1 for a throw of 5 units. Without a projectile, an equal
  // pause keeps the moment of the hit the same.
  if (projectile)
    seq.Append(Tween::Jump(projectile->transform(), end, 0.2f * distance, 1, flight)
                   .SetEase(engine::Ease::Linear));
  else
    seq.AppendInterval(flight);
  seq.AppendCallback([proj, fx, end, hit, hasParticles] {
    if (fx) {
      fx->transform()->SetPosition(end);
      if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
      engine::Ref<engine::GameObject> f = fx;
      Tween::DelayedCall(
          kRangedHitEffectSeconds, [f] { BattlePool::Return(f.get()); }, true);
    }
    if (proj && !hasParticles) proj->SetActive(false);
    LandHit(hit);
    if (proj) {
      if (hasParticles) proj->GetComponent<engine::ParticleSystem>()->Stop();
      BattlePool::Return(proj.get());
    }
  });
}
