#include "app/kept_root.h"

#include "app/start_content.h"
#include "core/audio/audio_manager.h"
#include "core/audio/shipped_audio.h"
#include "core/connectivity/connectivity_settings.h"
#include "core/connectivity/internet_connection_checker.h"
#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "core/notifications/mobile_notification_controller.h"
#include "core/pool/object_pool.h"
#include "core/scenes/scene_overlays.h"
#include "core/ui/unsaved_progress_notice.h"
#include "engine/scene/prefab.h"
#include "engine/scene/world.h"
#include "toolkit/connectivity/internet_checker.h"
#include "toolkit/connectivity/internet_manager.h"

namespace app {
namespace {

// The watchdog keeps its own object across loads (a later copy would destroy its object).
void CreateConnectionWatchdog(const ConnectivitySettings& settings) {
  engine::Prefab watchdog("InternetConnectionChecker", [&](engine::GameObject& go) {
    auto* checker = go.AddComponent<InternetConnectionChecker>();
    checker->address = settings.address;
    checker->checkInterval = settings.checkInterval;
    checker->requestTimeout = settings.requestTimeout;
  });
  engine::Instantiate(watchdog);
}

}  // namespace

engine::GameObject* CreateKeptRoot(const KeptRootSettings& settings) {
  // The holder starts in this scene and the sound service's first source comes from its pool.
  if (!ObjectPool::instance()) AddScenePool();
  const ConnectivitySettings connectivity = ConnectivitySettings::LoadShipped();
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
    // The periphery: one connectivity check logged at the start, and the two reminders.
    auto* checker = go.AddComponent<Quorlin::InternetChecker>();
    checker->Timeout = connectivity.pingTimeout;
    checker->SetTargets(connectivity.pingTargets);
    go.AddComponent<Quorlin::InternetManager>()->SetInternetChecker(checker);
    go.AddComponent<MobileNotificationController>();
    go.AddComponent<UnsavedProgressNotice>();
  });
  engine::GameObject* go = engine::Instantiate(root);
  BuildTransitionOverlay(go->transform());  // the cover of every later change of scene
  engine::DontDestroyOnLoad(go);
  CreateConnectionWatchdog(connectivity);
  return go;
}

}  // namespace app
