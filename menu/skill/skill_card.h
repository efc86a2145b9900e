#pragma once
// One node card of the skill tree: its colours tell not yet reachable, next to buy and bought;
// the next node carries the badge (with sparks and a shine); a tap selects it in the panel.
#include <array>
#include <string>

#include "core/types/game_types.h"
#include "engine/effects/shine.h"
#include "engine/effects/ui_particles.h"
#include "engine/event/event.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

class SkillTreeScrollController;

class SkillCard : public engine::Component {
 public:
  // Declared for listeners; nothing raises it.
  static inline engine::Event<> OnSkillButtonPressed;

  // Set by the card template. Colours: [0] not yet reachable, [1] next, [2] bought.
  engine::Ref<engine::ui::Image> cardBg;
  engine::Ref<engine::ui::Image> cardBorderBg;
  std::array<engine::Color, 3> cardBGColors{};
  std::array<engine::Color, 3> cardBorderColors{};
  engine::Ref<engine::ui::Image> skillIconImg;
  engine::Ref<engine::ui::RectTransform> notifyRect;
  engine::Ref<engine::UiParticles> notifyParticle;
  engine::Ref<engine::Shine> notifyShiny;
  // The badge's dot, and its colours while the tokens cover the node and while they do not:
  // red calls for a purchase, so a node the player cannot pay for yet keeps a quiet badge.
  engine::Ref<engine::ui::Image> notifyDot;
  engine::Color notifyAffordableColor{0.9f, 0.22f, 0.21f, 1};
  engine::Color notifyWaitingColor{0.47f, 0.56f, 0.61f, 1};
  engine::Ref<engine::ui::Button> skillButton;

  int SkillIndex() const { return skillIndex; }
  SKILL_TREE_ATTRIBUTE_TYPE SkillType() const { return skillType; }
  int SkillLevel() const { return skillLevel; }
  bool IsUpgraded() const { return isUpgraded; }
  bool IsUpgradable() const { return isUpgradable; }

  void Start() override;

  void SetInfo(int skillIndex, int skillLevel, SKILL_TREE_TYPE skillTreeType,
               SKILL_TREE_ATTRIBUTE_TYPE skillType, const std::string& skillIcon, bool isUpgraded,
               bool isUpgradable, int currentSkillNum, SkillTreeScrollController* controller);
  void SetUpgradableStatus(int skillIndex, int currentSkillNum, bool isUpgradable);
  void SetNotifyIcon();
  // Colours the badge by whether the player's tokens pay for this node.
  void SetNotifyAffordable(bool affordable);
  // The next-node animation: punch, a dip of the background's alpha, colour [1], the badge on.
  void SetUpgradable(int currentSkillNum);
  // The bought animation: punch, the badge off, a fade through to colour [2].
  void OnSkillUpgrade();
  void SkillButtonPressed();

 private:
  void SetColors(int state);
  // Dips the background's alpha to `low` and back over 0.25 s each, recolouring at the bottom.
  void DipTo(float low, int state);

  int skillIndex = 0;
  SKILL_TREE_ATTRIBUTE_TYPE skillType = SKILL_TREE_ATTRIBUTE_TYPE::PROD_RATE_INCREASE_PERCENTAGE;
  SKILL_TREE_TYPE skillTreeType = SKILL_TREE_TYPE::AMMO_STATION;
  int skillLevel = 1;
  int currentSkillNum = 1;
  bool isUpgraded = false;
  bool isUpgradable = false;
  engine::Ref<SkillTreeScrollController> skillTreeScrollController;
  bool listening_ = false;
};

// The scale punch of every tap and state change on this page: 0.1 on each axis over 0.2 s,
// then back to exactly 1.
void PunchSkillScale(engine::Transform* t);
