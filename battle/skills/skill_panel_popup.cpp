/*
 * Shows the three skill cards, holds the game paused and carries the tapped card back to the
 * controller. ShowSkillCards stores the pool indices and fills the cards, OnSelectCardInd accepts
 * one tap and starts a delay, and ApplyChoice closes the popup and passes on the stored index.
 * open_ spans the whole opening, while choosing_ marks the delay between tap and effect.
 */
#include "battle/skills/skill_panel_popup.h"

#include "battle/skills/skill_controller.h"
#include "core/game_manager.h"
#include "core/statics/statics.h"
#include "engine/base/log.h"

void SkillPanelPopup::Awake() {
  cardSub_ = SkillCardInGame::OnCardSelect.Add([this](int i) { OnSelectCardInd(i); }, lifeFlag());
}

void SkillPanelPopup::OnDestroy() {
  SkillCardInGame::OnCardSelect.Remove(cardSub_);
}

void SkillPanelPopup::ShowSkillCards(const std::array<int, 3>& skillIndsInPool) {
  // Tested before anything is opened or paused, so a missing controller cannot leave the game
  // stopped behind an empty popup.
  SkillController* controller = SkillController::Get();
  if (!controller) {
    engine::Log::Error("SkillPanelPopup: no skill controller to ask for the skills");
    return;
  }
  // Kept because a tap reports a card position, which ApplyChoice must turn back into a pool
  // index.
  _showedPooledSkillInds = skillIndsInPool;
  open_ = true;
  choosing_ = false;
  SetView(true, 0.2f, 0.3f, 0.8f);
  GameManager::SetPauseStatus(true);
  for (size_t i = 0; i < skillSelectionCards.size(); ++i) {
    SkillCardInGame* card = skillSelectionCards[i].get();
    if (!card) continue;
    card->Hide(false);
    card->transform()->SetLocalScale({1, 1, 1});
    const AvailableSkillData* entry = i < skillIndsInPool.size()
                                          ? controller->GetAvailableSkillData(skillIndsInPool[i])
                                          : nullptr;
    // The card was hidden just above, so a slot without a pool entry stays out of sight.
    if (!entry) continue;
    // The last argument staggers the cards: 0, 0.1 and 0.2 seconds.
    card->SetAndShow(GetCardIconSprite(*entry), GetCardTitle(*entry),
                     entry->skillData.GetUpgradeValuesInString(), entry->thisSkillSelectionCount,
                     entry->skillData.CanUseMax, kCardShowGap * static_cast<float>(i));
  }
  if (autoChooseAfter >= 0)
    Invoke(
        "AutoChoose", autoChooseAfter, [this] { OnSelectCardInd(0); }, engine::Clock::Real);
}

std::string SkillPanelPopup::GetCardIconSprite(const AvailableSkillData& data) const {
  switch (data.skillType) {
    case SkillType::Hub:
      return hubSprite;
    case SkillType::Cart:
      return cartSprite;
    case SkillType::Utility:
      // Utility covers two sorts of skill, told apart by whether the box capacity changes;
      // GetCardTitle must use the same test or icon and title disagree.
      return data.skillData.EssenceBoxCapacityChange > 0 ? essenceBoxSprite : baseHealSprite;
    default:
      break;
  }
  if (GameManager* gm = GameManager::GetInstance())
    if (const TroopDataSO* troop = gm->GetTroopData(Statics::ToUnitType(data.skillType)))
      return troop->TroopImg(false);
  return {};
}

std::string SkillPanelPopup::GetCardTitle(const AvailableSkillData& data) const {
  switch (data.skillType) {
    case SkillType::Hub:
      return "Essence Hub";
    case SkillType::Cart:
      return "Cart";
    case SkillType::Utility:
      return data.skillData.EssenceBoxCapacityChange > 0 ? "Box Capacity" : "Heal Base";
    default:
      break;
  }
  if (GameManager* gm = GameManager::GetInstance())
    if (const TroopDataSO* troop = gm->GetTroopData(Statics::ToUnitType(data.skillType)))
      return troop->TroopName();
  return SkillTypeName(data.skillType);
}

void SkillPanelPopup::OnSelectCardInd(int cardInd) {
  // Only the first tap of an opening counts.
  if (!open_ || choosing_) return;
  if (cardInd < 0 || cardInd >= static_cast<int>(skillSelectionCards.size())) return;
  choosing_ = true;
  // A tap beats the automatic choice, whose timer would otherwise stay pending.
  CancelInvoke("AutoChoose");
  for (size_t i = 0; i < skillSelectionCards.size(); ++i) {
    SkillCardInGame* card = skillSelectionCards[i].get();
    if (!card) continue;
    card->SetInteractableStatus(false);
    if (static_cast<int>(i) != cardInd) card->Hide(true);
  }
  // Runs on the real clock because the game is still paused here.
  Invoke(
      "ApplyChoice", kApplyDelay, [this, cardInd] { ApplyChoice(cardInd); }, engine::Clock::Real);
}

void SkillPanelPopup::ApplyChoice(int cardInd) {
  // The popup is closed and the pause lifted before the skill is applied, so listeners to the
  // controller's event already find IsOpen() false. This also happens if the controller has gone.
  SetView(false, 0.2f, 0.3f);
  GameManager::SetPauseStatus(false);
  open_ = false;
  choosing_ = false;
  if (SkillController* controller = SkillController::Get())
    controller->OnSkillSelected(_showedPooledSkillInds[static_cast<size_t>(cardInd)]);
}
