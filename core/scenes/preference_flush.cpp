/*
 * Quit and scene changes save through one function, so a failed write is logged either way and the
 * scene handler can drop the result.
 */
#include "core/scenes/preference_flush.h"

#include "engine/base/log.h"
#include "engine/storage/preference_store.h"

bool SavePreferences() {
  if (engine::PreferenceStore::Save()) return true;
  engine::Log::Error("Cannot write the preference store " + engine::PreferenceStore::FilePath());
  return false;
}

void SavePreferencesOnSceneChange(engine::SceneManager& scenes) {
  scenes.sceneLoaded.Add([](engine::Scene&, engine::LoadSceneMode) { SavePreferences(); });
}
