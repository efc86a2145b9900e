#include "menu/shell/main_menu_ui_controller.h"

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/scenes/transition_manager.h"
#include "engine/base/log.h"

void MainMenuUiController::Start() {
  if (!worldTxt) return;
  int world = 0;
  if (GameManager* gm = GameManager::GetInstance()) world = gm->GetPlayerData().currentWorldId;
  worldTxt->SetText("World " + std::to_string(world + 1));
}

void MainMenuUiController::OnClickPlay() {
  TransitionManager* transition = TransitionManager::GetInstance();
  if (!transition) {
    engine::Log::Error("MainMenuUiController: no transition manager; Play does nothing");
    return;
  }
  if (transition->IsChanging()) return;
  AudioManager::CallPlaySFX(Sound::ButtonClick);
  if (GameManager* gm = GameManager::GetInstance())
    GameManager::LoadedWorldInd = gm->GetPlayerData().currentWorldId;
  transition->ChangeLevel(SCENE_NUM::GAME_SCENE);
}
