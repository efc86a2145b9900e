#pragma once
// The skill choice: opens at a level-up, pauses the game and shows three cards one after
// another; the first tapped card counts, the others shrink away, and 0.7 s of real time later
// the popup closes, the game resumes and the chosen skill is applied.
#include <array>
#include <string>
#include <vector>

#include "battle/skills/skill_card_in_game.h"
#include "battle/skills/skill_catalogue.h"
#include "core/ui/popup_base.h"

class SkillPanelPopup : public PopupBase {
 public:
  static constexpr float kApplyDelay = 0.7f;
  static constexpr float kCardShowGap = 0.1f;

  // The three cards in display order (the only children of their parent, in this order).
  std::vector<engine::Ref<SkillCardInGame>> skillSelectionCards;
  std::string hubSprite = "icon_hub";
  std::string cartSprite = "icon_cart";
  std::string essenceBoxSprite = "icon_box";
  std::string baseHealSprite = "icon_heal";
  // With autoChooseAfter >= 0 the first card is chosen by itself that many real seconds after
  // the opening, as if tapped, so a battle watched without input plays on (-1: never).
  float autoChooseAfter = -1;

  // Opens the popup, pauses and fills card i with pool entry skillIndsInPool[i].
  void ShowSkillCards(const std::array<int, 3>& skillIndsInPool);
  std::string GetCardIconSprite(const AvailableSkillData& data) const;
  std::string GetCardTitle(const AvailableSkillData& data) const;
  // From the opening until the choice has been applied.
  bool IsOpen() const { return open_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSelectCardInd(int cardInd);
  void ApplyChoice(int cardInd);
  std::array<int, 3> _showedPooledSkillInds{-1, -1, -1};
  bool open_ = false;
  bool choosing_ = false;
  engine::SubscriptionId cardSub_ = 0;
};
