#include "app/kept_root.h"

#include "app/start_content.h"
#include "core/audio/audio_manager.h"
#include "core/audio/shipped_audio.h"
#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "core/pool/object_pool.h"
#include "core/scenes/scene_overlays.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"

namespace app {

engine::GameObject* CreateKeptRoot(const KeptRootSettings& settings) {
  // The holder starts in this scene and the sound service's first source comes from its pool.
  if (!ObjectPool::instance()) AddScenePool();
  engine::Prefab root("Managers", [&](engine::GameObject& go) {
    // Services first: the holder's start reaches them.
    SetUpAudioManager(*go.AddComponent<AudioManager>(), GameSounds());
    go.AddComponent<VibrationManager>();
    auto* gm = go.AddComponent<GameManager>();
    gm->initialPreferenceData = PreferenceDataSO::LoadShipped();
    gm->initialEconomyData = EconomyDataSO::LoadShipped();
    gm->initialPlayerData = PlayerDataSO::LoadShipped();
    gm->allHeroData = LoadShippedTroopCatalogue();
    gm->isDebug = settings.debug;
  });
  engine::GameObject* go = engine::Instantiate(root);
  BuildTransitionOverlay(go->transform());  // the cover of every later change of scene
  engine::DontDestroyOnLoad(go);
  return go;
}

}  // namespace app
