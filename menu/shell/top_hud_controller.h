#pragma once
// The menu's top bar: the coin counter, which counts from the old balance to the new one, the
// skill-token counter and the settings button. Its counters follow the balances while enabled.
#include "engine/scene/transform.h"
#include "engine/ui/ui_text.h"

class TopHudController : public engine::Component {
 public:
  engine::Ref<engine::Transform> coinIconT;
  engine::Ref<engine::ui::Text> coinTxt;
  engine::Ref<engine::ui::Text> skillTokenAmountText;

  engine::Transform* GetCoinIconTransform() const { return coinIconT.get(); }

  void OnEnable() override;
  void OnDisable() override;

  // After a change of `newlyAddedAmount` coins: counts from the old balance to the new one.
  void UpdateCoinUi(int newlyAddedAmount);
  // Shows the balance plus `useExtraAsAvailableCurrency`, at once or counted over 0.5 s from
  // `amountAnimationStartFrom` after `animationDelay` seconds, with a punch of icon and text.
  void UpdateCoinUi(bool animate, int amountAnimationStartFrom, int useExtraAsAvailableCurrency,
                    float animationDelay);
  void UpdateSkillTokenAmount(int newlyAddedAmount);
  void SettingsButtonPressed(engine::Transform* buttonTransform);
};
