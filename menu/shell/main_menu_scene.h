#pragma once
// The main-menu scene: the three pages (deck, battle, skill) side by side in a horizontal
// scroll view, the top bar and the tab bar inside the safe area, and the menu's popups.
#include "engine/scene/scene_manager.h"

// Registers the menu under SCENE_NUM::MAIN_MENU.
void RegisterMainMenuScene(engine::SceneManager& scenes);
void BuildMainMenuScene();
