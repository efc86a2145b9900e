#pragma once
// The main-menu scene's interface root: the references the menu's components look up through
// UiManager::GetUiController, and the page switch a tab tap asks for.
#include "core/types/game_types.h"
#include "core/ui/popup_base.h"
#include "core/ui/settings_popup.h"
#include "core/ui/ui_controller.h"

class TopHudController;
class MiddlePanelController;
class BottomHudController;
class TroopDescriptionPopup;
class TroopDrawPopup;
class ItemDescriptionPopup;
class PowerupsDescriptionPopup;

class MainMenuUiController : public UiController {
 public:
  // Each reference is also readable through a property of the same name.
  engine::Ref<::TopHudController> topHudController;
  engine::Ref<::MiddlePanelController> middlePanelController;
  engine::Ref<::BottomHudController> bottomHudController;
  engine::Ref<::ItemDescriptionPopup> itemDescriptionPopup;
  engine::Ref<::TroopDescriptionPopup> troopDescriptionPopup;
  engine::Ref<::PowerupsDescriptionPopup> powerupsDescriptionPopup;
  engine::Ref<::SettingsPopup> settingsPopup;
  engine::Ref<::TroopDrawPopup> troopDrawPopup;

  ::TopHudController* TopHudController() const { return topHudController.get(); }
  ::MiddlePanelController* MiddlePanelController() const { return middlePanelController.get(); }
  ::BottomHudController* BottomHudController() const { return bottomHudController.get(); }
  ::ItemDescriptionPopup* ItemDescriptionPopup() const { return itemDescriptionPopup.get(); }
  ::TroopDescriptionPopup* TroopDescriptionPopup() const { return troopDescriptionPopup.get(); }
  ::PowerupsDescriptionPopup* PowerupsDescriptionPopup() const {
    return powerupsDescriptionPopup.get();
  }
  ::SettingsPopup* SettingsPopup() const { return settingsPopup.get(); }
  ::TroopDrawPopup* TroopDrawPopup() const { return troopDrawPopup.get(); }

  // Fills the empty deck slots with unlocked troops.
  void Start() override;
  // Slides the pages to `view`, then moves the tab bar to it.
  void OnViewSelect(UI_VIEW view);
};
