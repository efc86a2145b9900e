#pragma once
// The troop popup: a troop's picture, name, level and the stats that change at its next level;
// Upgrade spends fragments, Equip starts the deck's equip mode.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/statics/statics.h"
#include "core/troops/troop_data_so.h"
#include "core/ui/popup_base.h"
#include "engine/effects/ui_particles.h"
#include "engine/event/event.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "menu/troop_popup/stat_display_item.h"

class TroopDescriptionPopup : public PopupBase {
 public:
  // The highest level the popup upgrades to, whatever the troop's authored lists hold.
  static constexpr int kMaxLevel = Statics::maxTroopLevel;
  static constexpr float kUpgradeCooldown = 0.55f;  // game time

  // Raised by Equip with the troop shown; every deck card enters equip mode.
  static inline engine::Event<const TroopDataSO*> OnEquipButtonPressedEvent;
  // Raised after an upgrade with the troop's identifier.
  static inline engine::Event<int> OnTroopLevelUpEvent;

  // ---- authored ----
  engine::Ref<engine::ui::Text> troopNameTxt, troopDescriptionTxt, lockText, levelText;
  engine::Ref<engine::ui::Image> troopImgBG, troopImg, upgradeCurrencyImg;
  engine::Ref<engine::ui::Slider> fragmentsSlider;
  engine::Ref<engine::ui::Image> sliderFillImage;
  std::string progressOnWaySprite, progressEndSprite;
  engine::Ref<engine::ui::Text> currencyTextFragments;
  engine::Ref<engine::ui::Image> upgradeNotificationImg;
  engine::Ref<engine::ui::Button> equipButton, upgaradeButton, closeButton;
  engine::Ref<engine::GameObject> maxLevelHolder, buttonsHolder, lockedHolder, fragmentsHolder;
  engine::Ref<engine::ui::RectTransform> maxLevelBadge;  // in Upgrade's place at the top
  engine::Ref<engine::UiParticles> upgradeParticles;
  // Makes one stat row (carrying a StatDisplayItem) under the given parent.
  std::function<engine::GameObject*(engine::Transform*)> statDisplayTemplate;
  engine::Ref<engine::Transform> statsContainer;
  std::vector<StatIconPair> statIcons;

  void Awake() override;

  // Fills the popup for a troop at its saved level.
  void SetTroopDescription(const TroopDataSO* troopDataSO);
  // Equip is hidden for a troop already in the deck.
  void SetEquippedState(bool isEquipped);
  void SetLockedState(bool isLocked);
  void SetStats(const TroopDataSO* troopDataSO, int level);
  void SetUpgradeCurrency(const TroopDataSO* troopDataSO, int level);

  void OnCloseButtonPressed();
  void OnEquipButtonPressed();
  void OnUpgradeButtonPressed();
  void ShowUpgradeFeedbacks();

  // The troop's own rule (TroopDataSO::CanUpgradeFrom), the one the deck badge uses too.
  static bool CanUpgradeFrom(const TroopDataSO& troop, int level);

  const TroopDataSO* troop() const { return troopDataSO; }
  int shownLevel() const { return troopLevel; }
  const std::vector<engine::Ref<StatDisplayItem>>& statDisplayItems() const {
    return _statDisplayItems;
  }

 private:
  engine::Routine UpgradeCooldown();
  void SetUpgradeInteractable(bool on);

  std::map<std::string, std::shared_ptr<const engine::Sprite>> _statIconDictionary;
  std::vector<engine::Ref<StatDisplayItem>> _statDisplayItems;
  const TroopDataSO* troopDataSO = nullptr;
  int troopLevel = 1;
  bool isUnlocked = false;
  bool coolingDown_ = false;  // an upgrade is being shown: a second tap does nothing
  engine::RoutineHandle cooldown_;
};

// Under a canvas filling the screen; starts closed.
TroopDescriptionPopup* BuildTroopDescriptionPopup(engine::Transform* canvas);
