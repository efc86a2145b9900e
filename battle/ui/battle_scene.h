#pragma once
// The battle scene: its camera, its interface root with one level template per authored
// world, and the waves that start play.
#include <functional>

#include "engine/scene/scene_manager.h"

namespace engine {
class GameObject;
}

// Registers the battle under SCENE_NUM::GAME_SCENE.
void RegisterBattleScene(engine::SceneManager& scenes);
// Builds the battle scene's objects into the active scene (the scene builder's body).
void BuildBattleScene();
// What a higher layer adds to the level when its template is built, after the level's own
// parts (the first battle's guided tutorials); set once at start-up, none by default.
using LevelTemplateAddition = std::function<void(engine::GameObject& levelRoot)>;
void SetLevelTemplateAddition(LevelTemplateAddition addition);
