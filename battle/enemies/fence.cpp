/*
 * Keeps the fence's health and shows each change on two bars, a text, floating numbers and a flash
 * of the side that was hit. Awake sets the health and measures the outline, which NearestSide
 * later uses to choose that side. TakeDamage updates the instant bar before the delayed one,
 * because the second takes its goal from the first. At zero health OnDeath is invoked, and from
 * then on both damage and healing are ignored.
 */
#include "battle/enemies/fence.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "core/statics/statics.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "toolkit/tools/spline_container_component.h"
#include "toolkit/tools/utility.h"

using engine::Vector3;
namespace Tween = engine::Tween;

namespace {
std::string Decimal(float v) {
  // Whole values print without a fraction (500, not 500.0).
  if (v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
  // to_string gives six decimals, so 12.5 arrives as 12.500000 and is trimmed back to 12.5.
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

engine::TweenHandle BarTo(engine::ui::Slider* bar, float to) {
  if (!bar) return {};
  engine::Ref<engine::ui::Slider> ref(bar);
  return Tween::To<float>(
             bar, [ref] { return ref->value(); }, [ref](float v) { ref->SetValue(v); }, to, 0.6f)
      .SetEase(engine::Ease::InQuad);
}
}  // namespace

void Fence::Awake() {
  float baseHealth = 500;
  if (GameManager* gm = GameManager::GetInstance())
    baseHealth = gm->GetAmmoStationSavedData().baseHealth;
  // Written as a negated comparison so that NaN is caught too.
  if (!(baseHealth > 0)) baseHealth = 1;  // a broken record must not start the level lost
  health_ = maxHealth_ = baseHealth;
  if (healthBarSlider_instant) healthBarSlider_instant->SetValue(1);
  if (healthBarSlider_delayed) healthBarSlider_delayed->SetValue(1);
  if (healthTxt) healthTxt->SetText(Decimal(health_) + "/" + Decimal(maxHealth_));
  if (lineU) fenceWidthH_ = lineU->startWidth;
  if (lineL) fenceWidthV_ = lineL->startWidth;
  if (splineHolder) {
    // Knots are scaled by the x scale on both axes and not moved or rotated, so the extents match
    // world points for an evenly scaled, unrotated holder at the world origin.
    const float s = splineHolder->transform()->lossyScale().x;
    const engine::Spline& spline = splineHolder->container.spline();
    for (const engine::BezierKnot& knot : spline.knots()) {
      Vector3 k = knot.position * s;
      xMax_ = std::max(xMax_, k.x);
      yMin_ = std::min(yMin_, k.y);
      yMax_ = std::max(yMax_, k.y);
    }
  }
}

void Fence::UpdateHealthView() {
  if (healthBarSlider_instant)
    healthBarSlider_instant->SetValue(maxHealth_ > 0 ? health_ / maxHealth_ : 0);
  if (healthTxt)
    healthTxt->SetText(std::to_string(static_cast<long long>(std::trunc(health_))) + "/" +
                       Decimal(maxHealth_));
}

void Fence::TakeDamage(float dmg, Vector3 targetWorldPos) {
  if (health_ <= 0) return;
  const float now = engine::Time::time();
  // Limits the vibration, not the damage: hits in quick succession all count but share one pulse.
  if (now - lastVibrationTime_ >= _damageShowInterval) {
    if (VibrationManager::instance) VibrationManager::instance->PlayHapticLight();
    lastVibrationTime_ = now;
  }
  const float applied = std::min(std::max(dmg, 0.0f), health_);
  health_ -= applied;
  UpdateHealthView();
  engine::FloatingText::Spawn(damageNumberTemplate, targetWorldPos,
                              static_cast<int>(std::ceil(applied)));
  // Stops the trailing bar where it is, so the new tween starts from there and two never pull on
  // it at once.
  delayedBarTween_.Kill();
  if (healthBarSlider_instant)
    delayedBarTween_ = BarTo(healthBarSlider_delayed.get(), healthBarSlider_instant->value());
  if (health_ <= 0) Death();

  const Side side = NearestSide(targetWorldPos.x, targetWorldPos.y);
  const int s = static_cast<int>(side);
  // Each side has its own timer, so a hit on one doesn't hold back the flash of another.
  if (now - lastShowedAt_[s] >= _damageShowInterval) {
    lastShowedAt_[s] = now;
    // Indexed by the numeric value of Side, so this order must follow the enum.
    engine::LineRenderer* lines[4] = {lineL.get(), lineR.get(), lineU.get(), lineD.get()};
    const bool vertical = side == Side::Left || side == Side::Right;
    ShowDamageSequence(lines[s], vertical ? fenceWidthV_ : fenceWidthH_);
  }
}

// Compares distances to four straight edges, with the left one taken as the mirror of xMax_. With
// xMax_ 2 and y from -4 to 4, the point (1.8, -3) is 0.2 from the right and 1 from the bottom, so
// Right wins. On a tie a vertical side is kept.
Fence::Side Fence::NearestSide(float x, float y) const {
  Side side = std::fabs(x - xMax_) < std::fabs(x + xMax_) ? Side::Right : Side::Left;
  float d = std::min(std::fabs(x - xMax_), std::fabs(x + xMax_));
  if (std::fabs(y - yMax_) < d) {
    side = Side::Up;
    d = std::fabs(y - yMax_);
  }
  if (std::fabs(y - yMin_) < d) side = Side::Down;
  return side;
}

void Fence::ShowDamageSequence(engine::LineRenderer* line, float width) {
  ++flashes_;
  if (!line) return;
  // Starts from the width stored in Awake, not the line's current one, so overlapping flashes
  // don't make it grow.
  const float start = 1.2f * width, end = width;
  // The flash colour is kept in "_FlashColor"; the engine multiplies a drawing by
  // "_TintColor", so the flash is written there as a mix from white toward it by its strength.
  const engine::Color c = line->material()->HasProperty(kFlashColorId)
                              ? line->material()->GetColor(kFlashColorId)
                              : engine::Color(1, 0.25f, 0.2f, 1);
  engine::Ref<engine::LineRenderer> ref(line);
  Tween::Value<float>(start, end, 0.5f,
                      [ref, start, end, c](float v) {
                        if (!ref) return;
                        ref->SetWidth(v);
                        const float a = Tools::Utility::LerpInRange(v, start, end, 2, 0, true);
                        // An elastic ease swings past its end, and the clamp keeps the strength
                        // within 0..1. At 0.5 the fallback colour gives a tint of (1, 0.625, 0.6);
                        // at 0 it is white.
                        const float k = std::clamp(a / 2, 0.0f, 1.0f);
                        ref->material()->SetColor(
                            Statics::ColorTintColorId,
                            engine::Color(1 + (c.r - 1) * k, 1 + (c.g - 1) * k, 1 + (c.b - 1) * k, 1));
                      })
      .SetTarget(line)
      .SetEase(engine::Ease::OutElastic, 2);
}

void Fence::Heal(float percent) {
  // Sound behaviour: a fallen fence is not brought back (the level is already lost).
  if (health_ <= 0) return;
  // percent is a fraction of full health: 0.25 on a fence of 500 adds 125, and 450 stops at 500.
  health_ = std::min(maxHealth_, health_ + maxHealth_ * percent);
  UpdateHealthView();
  if (healthBarSlider_instant) BarTo(healthBarSlider_delayed.get(), healthBarSlider_instant->value());
}

void Fence::Death() {
  OnDeath.Invoke();
}

void Fence::GetNearestWorldPointInFence(Vector3 worldPos, Vector3& point, float& distance) const {
  // Set first, so that without a spline the caller gets its own point back at distance 0.
  point = worldPos;
  distance = 0;
  if (!splineHolder) return;
  Tools::Utility::GetNearestWorldPointInTrack(*splineHolder, worldPos, point, distance);
}

Vector3 Fence::GetNearestWorldPointInFence(Vector3 worldPos) const {
  Vector3 p;
  float d;
  GetNearestWorldPointInFence(worldPos, p, d);
  return p;
}
