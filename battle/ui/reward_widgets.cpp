/*
 * Copies reward values into whichever widgets are bound, skipping absent ones. The win card builds
 * on the plain card and also remembers what it was given.
 */
#include "battle/ui/reward_widgets.h"

#include <utility>

void RewardItemUI::SetReward(std::shared_ptr<const engine::Sprite> icon, int amount) {
  if (iconImage) iconImage->SetSprite(std::move(icon));
  if (amountText) amountText->SetText(std::to_string(amount));
}

void RewardCard::SetProperties(const std::string& rewardType, int amount,
                               std::shared_ptr<const engine::Sprite> icon, ECONOMY_TYPE) {
  if (rewardTypeText) rewardTypeText->SetText(rewardType);
  if (rewardAmountText) rewardAmountText->SetText(std::to_string(amount));
  if (rewardIcon) rewardIcon->SetSprite(std::move(icon));
}

void WinRewardCard::SetProperties(const std::string& rewardType, int amount,
                                  std::shared_ptr<const engine::Sprite> icon,
                                  ECONOMY_TYPE economyType) {
  RewardCard::SetProperties(rewardType, amount, std::move(icon), economyType);
  // Kept even without a particle effect, so the getters match the last call.
  finalAmount_ = amount;
  economyType_ = economyType;
  if (!sparkleParticle) return;
  if (economyType == ECONOMY_TYPE::COIN)
    sparkleParticle->Play();
  else
    sparkleParticle->Stop();
}
