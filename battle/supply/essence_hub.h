#pragma once
// The level's essence hub: produces essence over game time while the battle is playing and
// releases it to carts, at most once every 2 s of game time.
#include "battle/supply/essence_availability.h"
#include "core/types/game_types.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"

class EssenceHub : public engine::Component {
 public:
  static constexpr float kReleaseGap = 2.0f;

  // Troop essence per delivered box; set by the hub.
  static int EssenceCountInABox() { return essenceCountInABox_; }
  static void SetEssenceCountInABox(int count) { essenceCountInABox_ = count; }

  EssenceAvailability essenceAvailability;
  float ProductionRate = 0.4f;

  // Visuals (template data): the hub's own world canvas, progress toward the next whole
  // essence, shown while producing, shown while full.
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<engine::ui::Image> fillImage;
  engine::Ref<engine::GameObject> productionVisualObj;
  engine::Ref<engine::GameObject> fullTextObj;

  bool IsEssenceAvailable(float amount) const;
  void ReleaseEssenceAmount(int amount);
  // Capacity, rate and box size from the battle's skill values.
  void UpdateEssenceData();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSkillChosen(SkillType type);
  static inline int essenceCountInABox_ = 6;
  float lastReleasedEssenceAt_ = -10;
  engine::SubscriptionId skillSub_ = 0;
};
