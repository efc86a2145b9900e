#pragma once
// Small reward widgets for binding into result screens: an icon with an amount, and reward
// cards (a plain one, a win card that sparkles for coins, and the lost and gift variants).
// The level-end popup lays out its own rows and does not use them.
#include <memory>
#include <string>

#include "core/types/game_types.h"
#include "engine/effects/ui_particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

class RewardItemUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> iconImage;  // may be absent
  engine::Ref<engine::ui::Text> amountText;  // may be absent

  void SetReward(std::shared_ptr<const engine::Sprite> icon, int amount);
};

class RewardCard : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> rewardAmountText;
  engine::Ref<engine::ui::Text> rewardTypeText;  // may be absent
  engine::Ref<engine::ui::Image> rewardIcon;

  virtual void SetProperties(const std::string& rewardType, int amount,
                             std::shared_ptr<const engine::Sprite> icon, ECONOMY_TYPE economyType);
};

class WinRewardCard : public RewardCard {
 public:
  engine::Ref<engine::UiParticles> sparkleParticle;  // may be absent

  void SetProperties(const std::string& rewardType, int amount,
                     std::shared_ptr<const engine::Sprite> icon, ECONOMY_TYPE economyType) override;
  int FinalAmount() const { return finalAmount_; }
  ECONOMY_TYPE EconomyType() const { return economyType_; }

 private:
  int finalAmount_ = 0;
  ECONOMY_TYPE economyType_ = ECONOMY_TYPE::COIN;
};

class LostRewardCard : public RewardCard {};
class GiftRewardCard : public RewardCard {};

// The data asset for reward tables; it carries no fields of its own.
struct RewardsDataSO {};
