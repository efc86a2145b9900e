#pragma once
// The defended base of a level: its health (the player's saved base health), the two health
// bars and the text, a damage number at each hit, a light haptic and a flash of the side
// nearest to the hit. At 0 health it raises OnDeath once; the level is lost.
#include "engine/effects/floating_text.h"
#include "engine/event/event.h"
#include "engine/math/vector.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace engine {
class LineRenderer;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
namespace Tools {
class SplineContainerComponent;
}

class Fence : public engine::Component {
 public:
  static constexpr float _damageShowInterval = 0.2f;
  // The side lines' flash colour, a material colour of each line.
  static constexpr const char* kFlashColorId = "_FlashColor";
  // Raised once when the health reaches 0. Cleared when the battle scene unloads.
  static inline engine::Event<> OnDeath;

  engine::Ref<Tools::SplineContainerComponent> splineHolder;
  engine::Ref<engine::ui::Slider> healthBarSlider_instant;
  engine::Ref<engine::ui::Slider> healthBarSlider_delayed;
  engine::Ref<engine::ui::Text> healthTxt;
  engine::Ref<engine::LineRenderer> lineL, lineR, lineU, lineD;
  engine::FloatingTextStyle damageNumberTemplate;

  float Health() const { return health_; }
  float MaxHealth() const { return maxHealth_; }
  float xMax() const { return xMax_; }
  float yMax() const { return yMax_; }
  float yMin() const { return yMin_; }

  void TakeDamage(float dmg, engine::Vector3 targetWorldPos);
  // Heals a fraction of the maximum; a fallen fence stays fallen.
  void Heal(float percent);
  void GetNearestWorldPointInFence(engine::Vector3 worldPos, engine::Vector3& point,
                                   float& distance) const;
  engine::Vector3 GetNearestWorldPointInFence(engine::Vector3 worldPos) const;

  enum class Side { Left, Right, Up, Down };
  // The side a hit at (x, y) flashes: right or left (a tie goes left), then up or down only
  // when strictly nearer.
  Side NearestSide(float x, float y) const;
  int flashesShown() const { return flashes_; }

  void Awake() override;

 private:
  void UpdateHealthView();
  void Death();
  void ShowDamageSequence(engine::LineRenderer* lineRenderer, float width);
  float health_ = 0, maxHealth_ = 0;
  float xMax_ = 0, yMax_ = 0, yMin_ = 0;
  float fenceWidthH_ = 0.06f, fenceWidthV_ = 0.06f;
  float lastShowedAt_[4] = {-5, -5, -5, -5};
  float lastVibrationTime_ = 0;
  int flashes_ = 0;
  engine::TweenHandle delayedBarTween_;
};
