/*
 * Fills the upgrade panel for one node and carries out its purchase. SetSkillUpgradePanel stores
 * the card, cost, attribute and tree type, and the badge, the press handler and the affordability
 * checks work from those fields until the next call. A press spends the tokens, saves the tree
 * record and hands the card to the column; Upgrade stays disabled from then until OnScrollEnded.
 * Once allBought_ is set, nothing here clears it.
 */
#include "menu/skill/skill_view.h"

#include <cmath>
#include <cstdio>

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/statics/statics.h"
#include "core/ui/toast_message_manager.h"
#include "engine/base/log.h"
#include "engine/ui/rect_transform_utility.h"
#include "menu/skill/skill_card.h"
#include "menu/skill/skill_tree_scroll_controller.h"

using Attribute = SKILL_TREE_ATTRIBUTE_TYPE;

namespace {

// Without a game manager the balance reads 0, so a node that costs 0 still counts as affordable.
int Tokens() {
  GameManager* gm = GameManager::GetInstance();
  return gm ? gm->GetCurrentSkillTokenAmount() : 0;
}

}  // namespace

void SkillView::StartView() {
  MiddleViews::StartView();
  if (!decorationPanel) return;
  engine::Material& material = decorationPanel->material();
  engine::Vector4 tiling = material.GetVector("_Tiling");
  tiling.x = Statics::IsTab() ? 2.0f : 1.0f;
  tiling.z = tiling.w = 0;
  material.SetVector("_Tiling", tiling);
}

std::string SkillView::Suffix(Attribute skill) {
  return skill == Attribute::PROD_RATE_INCREASE_PERCENTAGE ? "%" : "";
}

std::string SkillView::DisplayNumber(Attribute skill, float value) {
  // The record keeps production as a fraction (0.05); the player reads it as 5 %.
  double shown = skill == Attribute::PROD_RATE_INCREASE_PERCENTAGE ? double(value) * 100.0 : value;
  // Must run before formatting, or an infinite or undefined value would be printed as letters such
  // as "inf" or "nan".
  if (!std::isfinite(shown)) shown = 0;
  char text[32];
  // Six significant digits hide the float noise of sums (0.35000002 x 100 reads 35).
  std::snprintf(text, sizeof text, "%.6g", shown);
  std::string s = text;
  return s == "-0" ? "0" : s;
}

std::string SkillView::GetSkillAttributeSprite(Attribute skill) const {
  switch (skill) {
    case Attribute::PROD_RATE_INCREASE_PERCENTAGE:
      return ammoProductivitySprite;
    case Attribute::AMMO_CAPACITY:
      return ammoCapacitySprite;
    case Attribute::HEALTH:
      return ammoHealthSprite;
  }
  return {};
}

void SkillView::ColorCost(engine::ui::Text* text, int cost) {
  if (!text) return;
  text->SetColor(Tokens() >= cost ? engine::Color(1, 1, 1, 1) : engine::Color(1, 0, 0, 1));
}

void SkillView::SetSkillUpgradePanel(Attribute skillType, SKILL_TREE_TYPE treeType,
                                     const std::string& skillDescription,
                                     const std::string& currentAttribute, float nextAttribute,
                                     int skillUpgradeCost, bool canShowUpgradeButton,
                                     SkillCard* card) {
  // These fields are set before anything is drawn because CheckBadge, called further down, reads
  // the card and the cost from them.
  parentRef = card;
  upgradeCost = skillUpgradeCost;
  skillAttributeType = skillType;
  skillTreeType = treeType;
  const std::string suffix = Suffix(skillType);
  if (skillIcon) skillIcon->SetSprite(GetSkillAttributeSprite(skillType));
  if (skillDescriptionText) skillDescriptionText->SetText(skillDescription);
  if (currentAttributeText)
    currentAttributeText->SetText("<color=orange>" + currentAttribute + suffix);
  if (nextAttributeText)
    nextAttributeText->SetText("<color=green>" + DisplayNumber(skillType, nextAttribute) + suffix);
  if (skillUpgradeCostText) skillUpgradeCostText->SetText(Statics::FormatNumber(upgradeCost));
  if (costRow) costRow->gameObject()->SetActive(!allBought_);
  const bool showUpgrade = canShowUpgradeButton && !allBought_;
  if (upgradeButton) upgradeButton->gameObject()->SetActive(showUpgrade);
  // For a node without Upgrade the badge check is skipped, so the tab's dot and the card badge
  // keep the state the last buyable node gave them.
  if (showUpgrade) CheckBadge();
  ColorCost(skillUpgradeCostText.get(), upgradeCost);
}

void SkillView::CheckBadge() {
  // A balance equal to the cost is enough. The result drives three signs together: the card
  // badge's colour, the tab's notification and the mark on the Upgrade button.
  const bool affordable = !allBought_ && Tokens() >= upgradeCost;
  if (parentRef) parentRef->SetNotifyAffordable(affordable);
  if (affordable) {
    TriggerNotification();
    if (notificationIcon) notificationIcon->gameObject()->SetActive(true);
  } else {
    CancelNotification();
    if (notificationIcon) notificationIcon->gameObject()->SetActive(false);
  }
}

void SkillView::ShowAllBought() {
  // Set first, since CheckBadge would otherwise still find the last cost affordable and light the
  // notification again.
  allBought_ = true;
  if (upgradeButton) upgradeButton->gameObject()->SetActive(false);
  if (costRow) costRow->gameObject()->SetActive(false);
  CheckBadge();  // cancels: nothing is left to buy
}

void SkillView::UpgradeButtonPressed() {
  // Every node bought, or Upgrade pressed while it is off: there is no node to buy.
  if (allBought_ || !parentRef || !wallSkillTree ||
      parentRef->SkillIndex() != wallSkillTree->CurrentSkillNum() ||
      (upgradeButton && !upgradeButton->interactable())) {
    return;
  }
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  // A refused purchase leaves before the event, the spending and the disabling of the button, so
  // the player can simply press again later.
  if (gm->GetCurrentSkillTokenAmount() < upgradeCost) {
    AudioManager::CallPlaySFX(Sound::ErrorAlert);
    if (ToastMessageManager* toast = ToastMessageManager::GetInstance())
      toast->ShowToastMessage("Not Enough Skill Tokens!", 2);
    return;
  }
  OnSkillUpgraded.Invoke();
  ColorCost(skillUpgradeCostText.get(), upgradeCost);  // still against the balance before
  if (upgradeButton) {
    // Guards against a double purchase: a second tap before the scroll ends fails the interactable
    // test at the top and spends nothing.
    upgradeButton->SetInteractable(false);
    PunchSkillScale(upgradeButton->transform());
  }
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  gm->AddSkillTokens(-upgradeCost);
  // This is a local copy, so the two level updates count only once it is handed back to the game
  // manager below.
  SkillTreeSavedData record = gm->GetSkillTreeSavedData();
  record.UpdateSkillTreeAttributeLevel(skillAttributeType);
  record.UpdateSkillTreeLevel(skillTreeType);
  gm->UpdateSkillTreeSavedData(record);
  // Comes last, when tokens and levels are already stored; the column then raises the station
  // record for this card.
  if (skillTreeType == SKILL_TREE_TYPE::AMMO_STATION) wallSkillTree->OnSkillTreeUpgrade(parentRef);
}

// Ignores the balance: with too few tokens the button is still enabled, and a press answers with
// the toast.
void SkillView::OnScrollEnded() {
  if (upgradeButton) upgradeButton->SetInteractable(true);
}

// Doesn't compare the card with the current node; it relies on the panel showing Upgrade for the
// next node only. A missing canvas group counts as not buyable.
bool SkillView::CanBuyNextNode() const {
  return !allBought_ && upgradeButton && upgradeButton->gameObject()->activeInHierarchy() &&
         upgradeButton->interactable() && Tokens() >= upgradeCost && canvasGroup &&
         canvasGroup->interactable;
}

engine::Vector2 SkillView::UpgradeButtonScreenPoint() const {
  if (!upgradeButton) return {};
  // The camera stays null for an overlay canvas, which is drawn directly in screen space, and also
  // when no canvas is set.
  const engine::Camera* cam = nullptr;
  if (parentCanvas && parentCanvas->renderMode != engine::ui::RenderMode::ScreenSpaceOverlay)
    cam = parentCanvas->worldCamera.get();
  return engine::ui::RectTransformUtility::WorldToScreenPoint(
      cam, upgradeButton->transform()->position());
}
