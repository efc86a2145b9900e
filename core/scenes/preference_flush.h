#pragma once
// The key-value preference store keeps its changes in memory until it is saved. Markers written
// without a save of their own (the showcases', the missions') reach the file at every change of
// scene and when the game quits, so a later kill loses nothing from an earlier scene.
#include "engine/scene/scene_manager.h"

// Saves the store after each scene load of `scenes` from now on.
void SavePreferencesOnSceneChange(engine::SceneManager& scenes);
// Saves the store now (at quit); false when the write failed (the failure is logged).
bool SavePreferences();
