#pragma once
// The battle scene: its camera, its interface root with one level template per authored
// world, and the waves that start play.
#include "engine/scene/scene_manager.h"

// Registers the battle under SCENE_NUM::GAME_SCENE.
void RegisterBattleScene(engine::SceneManager& scenes);
// Builds the battle scene's objects into the active scene (the scene builder's body).
void BuildBattleScene();
