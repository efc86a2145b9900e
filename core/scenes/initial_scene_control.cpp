/*
 * Passes start-up along by two scene requests: one component polls each frame until it may ask,
 * then asks once; the other asks when it starts.
 */
#include "core/scenes/initial_scene_control.h"

#include "core/scenes/scene_loader.h"
#include "core/types/game_types.h"
#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"

void InitialSceneControl::Start() {
  if (!sceneLoader) {
    engine::Log::Error("InitialSceneControl: no scene loader; the menu cannot load");
    return;
  }
  sceneLoader->LoadScene(static_cast<int>(SCENE_NUM::MAIN_MENU), nullptr);
}

void PublisherStartControl::Update() {
  // An empty isReady counts as ready.
  if (asked_ || (isReady && !isReady())) return;
  asked_ = true;
  engine::SceneManager::Current().LoadScene(static_cast<int>(SCENE_NUM::LOADING_SCENE));
}
