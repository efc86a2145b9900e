#pragma once
// The main-menu scene: the three pages (deck, battle, skill) side by side in a horizontal
// scroll view, the top bar and the tab bar inside the safe area, and the menu's popups.
#include <functional>

#include "engine/scene/scene_manager.h"

class MainMenuUiController;

// Registers the menu under SCENE_NUM::MAIN_MENU.
void RegisterMainMenuScene(engine::SceneManager& scenes);
void BuildMainMenuScene();
// What another subsystem adds to the menu once its parts are built (the guided tutorials): it
// gets the menu's root, which holds every page and popup.
using MainMenuAddition = std::function<void(MainMenuUiController& root)>;
void SetMainMenuAddition(MainMenuAddition addition);
