/*
 * Fills the troop popup from a TroopDataSO and handles its Upgrade, Equip and Close buttons.
 * SetTroopDescription stores the troop, its lock and its level, then SetStats and
 * SetUpgradeCurrency draw from them, so the lock has to be settled before the stats. An upgrade
 * writes through the GameManager, redraws those two parts and raises OnTroopLevelUpEvent, while a
 * coroutine holds the button off for a moment. Widget references are tested before use, so a popup
 * lacking some of them still fills the rest.
 */
#include "menu/troop_popup/troop_description_popup.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/ui/toast_message_manager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"

using engine::Ref;

namespace {

void Show(const Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void Play(Sound sound) {
  AudioManager::CallPlaySFX(sound);
}

}  // namespace

void TroopDescriptionPopup::Awake() {
  // The first icon of a name wins.
  for (const StatIconPair& pair : statIcons) _statIconDictionary.emplace(pair.statName, pair.icon);
}

bool TroopDescriptionPopup::CanUpgradeFrom(const TroopDataSO& troop, int level) {
  return troop.CanUpgradeFrom(level);
}

// A null troop is logged and leaves the popup as it was, with the previous troop still stored.
void TroopDescriptionPopup::SetTroopDescription(const TroopDataSO* troop) {
  if (!troop) {
    engine::Log::Error("The troop popup was asked to show no troop");
    return;
  }
  troopDataSO = troop;
  if (troopNameTxt) troopNameTxt->SetText(troop->TroopName());
  if (troopDescriptionTxt) troopDescriptionTxt->SetText(troop->TroopDescription());
  if (troopImg) troopImg->SetSprite(troop->TroopImg(false));
  SetLockedState(!troop->IsTroopUnlocked());
  GameManager* gm = GameManager::GetInstance();
  // Without a GameManager the troop is shown at level 1.
  troopLevel = gm ? gm->GetHeroLevel(troop->TroopId()) : 1;
  // Each opening starts with a usable Upgrade, even if an earlier cooldown was cut short.
  StopCoroutine(cooldown_);
  // A stopped coroutine never reaches its own closing lines, so the flag and the button are reset
  // by hand.
  coolingDown_ = false;
  SetUpgradeInteractable(true);
  SetStats(troop, troopLevel);
  SetUpgradeCurrency(troop, troopLevel);
}

void TroopDescriptionPopup::SetEquippedState(bool isEquipped) {
  if (equipButton) equipButton->gameObject()->SetActive(!isEquipped);
  // Upgrade (or the maximum-level badge in its place) stands alone in the middle when Equip is
  // hidden, else beside it.
  const float x = isEquipped ? 0.0f : 210.0f;
  // Both rects move, whichever is showing, so they stay aligned when one replaces the other. Only
  // x changes; a missing one is a null entry and is skipped.
  for (engine::ui::RectTransform* rect :
       {upgaradeButton ? engine::ui::GetRectTransform(upgaradeButton.get()) : nullptr,
        maxLevelBadge.get()}) {
    if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
  }
}

void TroopDescriptionPopup::SetLockedState(bool isLocked) {
  isUnlocked = !isLocked;
  Show(lockedHolder, isLocked);
  Show(buttonsHolder, !isLocked);
  if (!isLocked) return;
  if (troopNameTxt) troopNameTxt->SetText("???");
  if (troopDescriptionTxt) troopDescriptionTxt->SetText("???");
  if (lockText && troopDataSO) lockText->SetText(troopDataSO->GetTroopUnlockString());
  Show(fragmentsHolder, false);
}

void TroopDescriptionPopup::SetStats(const TroopDataSO* troop, int level) {
  if (statsContainer) {
    for (const auto& child : statsContainer->gameObject()->children()) engine::Destroy(child.get());
  }
  _statDisplayItems.clear();
  if (levelText) levelText->SetText("Level " + std::to_string(level));
  if (!troop) return;
  const bool upgradable = isUnlocked && CanUpgradeFrom(*troop, level);
  // The locked case must return first: upgradable is false for a locked troop too, and the next
  // branch would label it "Max Level".
  if (!isUnlocked) {
    Show(maxLevelHolder, false);
    Show(fragmentsHolder, false);
    return;
  }
  if (!upgradable) {
    if (levelText) levelText->SetText("Max Level");
    Show(maxLevelHolder, true);
    if (upgaradeButton) upgaradeButton->gameObject()->SetActive(false);
    Show(fragmentsHolder, false);
    return;
  }
  Show(maxLevelHolder, false);
  if (upgaradeButton) upgaradeButton->gameObject()->SetActive(true);
  Show(fragmentsHolder, true);
  if (!statsContainer || !statDisplayTemplate) return;
  for (const TroopDataSO::StatUpgradeInfo& stat : troop->GetStatUpgrades()) {
    engine::GameObject* row = statDisplayTemplate(statsContainer.get());
    auto* item = row ? row->GetComponent<StatDisplayItem>() : nullptr;
    if (!item) continue;
    _statDisplayItems.emplace_back(item);
    auto icon = _statIconDictionary.find(stat.StatName);
    // A stat with no entry in the icon list still gets its row, only without a picture. The next
    // value is wrapped in a colour tag, so "12" is passed as "<color=green>12</color>".
    item->Setup(icon == _statIconDictionary.end() ? nullptr : icon->second, stat.StatName,
                stat.CurrentValue, "<color=green>" + stat.NextValue + "</color>");
  }
}

void TroopDescriptionPopup::SetUpgradeCurrency(const TroopDataSO* troop, int level) {
  if (!troop) return;
  GameManager* gm = GameManager::GetInstance();
  const int fragments = gm ? gm->GetCurrentHeroFragments(troop->TroopId()) : 0;
  // At the top there is no next cost to ask for: the bar is hidden and the badge stays off.
  const bool upgradable = CanUpgradeFrom(*troop, level);
  const int cost = upgradable ? troop->GetUpgradeCost(level) : 0;
  if (fragmentsSlider) {
    engine::ui::Slider* slider = fragmentsSlider.get();
    // Ends a fill still running from an earlier call, so that two tweens never write the same
    // slider. The new one starts from the value now shown and reaches the fragment count in a
    // quarter of a second.
    engine::Tween::Kill(slider);
    slider->SetMaxValue(static_cast<float>(cost));
    engine::Tween::To<float>(
        slider, [slider] { return slider->value(); },
        [slider](float v) { slider->SetValueWithoutNotify(v); }, static_cast<float>(fragments),
        0.25f)
        .SetEase(engine::Ease::OutQuint);
  }
  if (upgradeCurrencyImg) upgradeCurrencyImg->SetSprite(troop->TroopFragmentImg());
  // With 30 fragments and a cost of 50 the text is a red 30 followed by " / 50", and the fill uses
  // the on-way sprite. At exactly 50 the number turns white, the end sprite is used and the badge
  // may show.
  const bool enough = fragments >= cost;
  if (currencyTextFragments) {
    currencyTextFragments->SetText(std::string(enough ? " <color=white>" : " <color=red>") +
                                   std::to_string(fragments) + "</color> / " +
                                   std::to_string(cost));
  }
  if (sliderFillImage) sliderFillImage->SetSprite(enough ? progressEndSprite : progressOnWaySprite);
  // At the top the cost is 0, so enough is true even with no fragments; upgradable has to be
  // tested as well.
  if (upgradeNotificationImg) upgradeNotificationImg->gameObject()->SetActive(upgradable && enough);
}

// Checks everything before changing anything: a refused press spends no fragments and raises no
// event.
void TroopDescriptionPopup::OnUpgradeButtonPressed() {
  // Once per shown upgrade: a second tap inside the cooldown is ignored, wherever it comes from.
  if (coolingDown_ || !troopDataSO || !isUnlocked) return;
  GameManager* gm = GameManager::GetInstance();
  if (!gm) return;
  if (!CanUpgradeFrom(*troopDataSO, troopLevel)) {
    engine::Log::Warning(troopDataSO->TroopName() + " cannot go above level " +
                         std::to_string(troopLevel));
    return;
  }
  const int troopId = troopDataSO->TroopId();
  const int cost = troopDataSO->GetUpgradeCost(troopLevel);
  const int fragments = gm->GetCurrentHeroFragments(troopId);
  if (fragments < cost) {
    Play(Sound::ButtonClick);
    // Redraws the bar from the current count, which may have changed since the popup was filled.
    SetUpgradeCurrency(troopDataSO, troopLevel);
    Play(Sound::ErrorAlert);
    if (ToastMessageManager* toast = ToastMessageManager::GetInstance()) {
      // Names only the shortfall: a cost of 50 with 30 fragments asks for 20 more.
      toast->ShowToastMessage("You need " + std::to_string(cost - fragments) + " more " +
                                  troopDataSO->TroopName() + " fragments!",
                              2);
    }
    return;
  }
  ShowUpgradeFeedbacks();
  // The cost was read for the old level and must not be read again after the increment. At level 3
  // with 80 fragments and a cost of 50, this leaves level 4 and 30 fragments. Both are stored
  // before the redraw, since SetUpgradeCurrency reads the count back from the GameManager.
  gm->SetHeroLevel(troopId, troopLevel + 1);
  ++troopLevel;
  gm->AddHeroFragments(troopId, -cost);
  SetStats(troopDataSO, troopLevel);
  SetUpgradeCurrency(troopDataSO, troopLevel);
  // Raised after the level, the fragments and the popup are up to date, so listeners read the new
  // state.
  OnTroopLevelUpEvent.Invoke(troopId);
  // The handle is kept so that SetTroopDescription can stop the cooldown when another troop is
  // shown.
  cooldown_ = StartCoroutine(UpgradeCooldown());
}

void TroopDescriptionPopup::ShowUpgradeFeedbacks() {
  Play(Sound::TroopUpgrade);
  if (troopImgBG) {
    engine::Tween::PunchScale(troopImgBG->transform(), {0.1f, 0.1f, 0}, 0.5f, 1, 0.5f);
  }
  if (fragmentsHolder) {
    engine::Tween::PunchScale(fragmentsHolder->transform(), {0.15f, 0.15f, 0}, 0.5f, 1, 0.5f);
  }
  if (upgradeParticles) upgradeParticles->Play(24);
}

engine::Routine TroopDescriptionPopup::UpgradeCooldown() {
  // The flag stops direct calls to OnUpgradeButtonPressed, while the button state only stops
  // presses on the widget; both are released together after the wait.
  coolingDown_ = true;
  SetUpgradeInteractable(false);
  co_await engine::WaitForSeconds(kUpgradeCooldown);
  SetUpgradeInteractable(true);
  coolingDown_ = false;
}

void TroopDescriptionPopup::SetUpgradeInteractable(bool on) {
  if (upgaradeButton) upgaradeButton->SetInteractable(on);
}

void TroopDescriptionPopup::OnEquipButtonPressed() {
  Play(Sound::ButtonClick);
  // The troop is handed to the listeners first, and the popup closes after they have run.
  OnEquipButtonPressedEvent.Invoke(troopDataSO);
  SetView(false);
}

void TroopDescriptionPopup::OnCloseButtonPressed() {
  Play(Sound::ButtonClick);
  SetView(false);
}
