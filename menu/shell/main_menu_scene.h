#pragma once
// The main-menu scene: its camera, its interface root and the stand-in Play button.
#include "engine/scene/scene_manager.h"

// Registers the menu under SCENE_NUM::MAIN_MENU.
void RegisterMainMenuScene(engine::SceneManager& scenes);
void BuildMainMenuScene();
