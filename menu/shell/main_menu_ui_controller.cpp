/*
 * Switches the menu's view by telling the page panel first and the tab bar second, skipping
 * whichever reference is not set.
 */
#include "menu/shell/main_menu_ui_controller.h"

#include "core/game_manager.h"
#include "menu/shell/bottom_hud_controller.h"
#include "menu/shell/middle_panel_controller.h"

void MainMenuUiController::Start() {
  if (GameManager* gm = GameManager::GetInstance()) gm->CheckAutoEquipHeroes();
}

void MainMenuUiController::OnViewSelect(UI_VIEW view) {
  if (middlePanelController) middlePanelController->SetView(view);
  if (bottomHudController) bottomHudController->SetView(view);
}
