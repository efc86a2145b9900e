/*
 * The constructor brings up a whole headless game in one go: it resets the engine's global state,
 * builds the managers on an object that outlives scene changes, then loads the main menu over
 * them. The chosen world and tutorial flag are written between those two stages, so they are in
 * place before the menu opens. The public pointers refer to objects living in the world, so they
 * are good only while the fixture exists. The destructor drops the world first, then shuts down
 * audio and removes the folder.
 */
#pragma once
// The main menu as the game opens it, headless: a kept holder of the player's state (at a
// chosen world and tutorial state), the sound service, the scene change and the menu scene on a
// screen of the chosen size, on a scratch data folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/audio/audio_manager.h"
#include "core/audio/shipped_audio.h"
#include "core/game_manager.h"
#include "core/haptics/vibration_manager.h"
#include "core/pool/object_pool.h"
#include "core/scenes/scene_overlays.h"
#include "core/troops/troop_data_so.h"
#include "core/types/game_types.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/base/application.h"
#include "engine/input/input.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/services/haptics.h"
#include "engine/time/time.h"
#include "engine/ui/screen.h"
#include "menu/battle_view/battle_view.h"
#include "menu/shell/bottom_hud_controller.h"
#include "menu/shell/main_menu_scene.h"
#include "menu/shell/main_menu_ui_controller.h"
#include "menu/shell/middle_panel_controller.h"
#include "menu/shell/top_hud_controller.h"
#include "tests/fixtures/test_folder.h"

struct MenuStart {
  int world = 0;
  bool tutorialDone = false;
  int width = 1080, height = 1920;
};

class MenuFixture {
 public:
  explicit MenuFixture(MenuStart start = {}) {
    // current_test_info() is null when no test is running, so the fixture has to be constructed
    // inside a test body or set-up, not as a global.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = hubline::testing::FreshFolder("menu-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::Application::SetScreenSize(start.width, start.height);
    engine::ui::Screen::SetSafeArea(std::nullopt);
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    engine::AudioSystem::Init(/*headless=*/true);
    // The sprite library is shared by the whole process, so one known sprite name serves as the
    // sign that the table is already loaded, and later fixtures skip the load.
    if (!engine::SpriteLibrary::Shared().Contains("circle"))
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
    world_ = std::make_unique<engine::World>();
    auto& scenes = world_->sceneManager();
    // Both builders are empty: scene 0 is only a place to create the managers in, and the battle
    // scene is a registered index without content.
    scenes.RegisterScene(0, "Start", [](engine::Scene&) {});
    scenes.RegisterScene(static_cast<int>(SCENE_NUM::GAME_SCENE), "Battle", [](engine::Scene&) {});
    RegisterMainMenuScene(scenes);
    scenes.LoadSceneNow(0);
    AddScenePool();        // the sound service takes its first effect source from it
    world_->BeginBuild();  // the creation hooks run once everything is set, as in a scene
    engine::GameObject* kept = engine::GameObject::Create("Managers");
    SetUpAudioManager(*kept->AddComponent<AudioManager>(), ShippedAudioClips());
    kept->AddComponent<VibrationManager>();
    gm = kept->AddComponent<GameManager>();
    gm->initialPreferenceData = PreferenceDataSO::LoadShipped();
    gm->initialEconomyData = EconomyDataSO::LoadShipped();
    gm->initialPlayerData = PlayerDataSO::LoadShipped();
    gm->allHeroData = LoadShippedTroopCatalogue();
    gm->isDebug = false;
    transition = BuildTransitionOverlay(kept->transform());
    // Loading the main menu below replaces scene 0. Without this the managers would go with it,
    // leaving gm and transition dangling.
    engine::DontDestroyOnLoad(kept);
    world_->EndBuild();
    // One frame lets the managers start before the player's data is changed, and the change has to
    // come before the menu scene is loaded.
    world_->StepFrames(1);
    gm->GetPlayerData().currentWorldId = start.world;
    gm->GetPlayerData().isGameplayTutorialFinished = start.tutorialDone;
    scenes.LoadSceneNow(static_cast<int>(SCENE_NUM::MAIN_MENU));
    world_->StepFrames(2);  // started, and the end-of-frame steps done
    root = engine::FindObjectOfType<MainMenuUiController>();
    panel = root->MiddlePanelController();
    bar = root->BottomHudController();
    top = root->TopHudController();
    // The cast leaves battle null if the panel's view is of another type.
    battle = dynamic_cast<BattleView*>(panel->battleView.get());
  }
  // The world goes while the audio system is still up, so components being destroyed can still
  // reach it, and before the folder is removed, so a file written on the way out goes too. The
  // time scale is global and a test may have stopped it.
  ~MenuFixture() {
    engine::Time::SetTimeScale(1);
    world_.reset();
    engine::AudioSystem::Shutdown();
    std::filesystem::remove_all(dir_);
  }
  MenuFixture(const MenuFixture&) = delete;
  MenuFixture& operator=(const MenuFixture&) = delete;

  engine::World& world() { return *world_; }
  // Effects started on the (headless) sound device so far.
  static size_t SoundsPlayed() {
    auto* device = dynamic_cast<engine::NullAudioBackend*>(&engine::AudioSystem::Get());
    return device ? device->voicesStarted().size() : 0;
  }
  // The constructor installs no haptics device, so the count may include impacts from before this
  // fixture. Compare a count taken before the action with one taken after it.
  static size_t HapticsPlayed() {
    auto* device = dynamic_cast<engine::RecordingHaptics*>(&engine::Haptics::Device());
    return device ? device->played.size() : 0;
  }
  // A view other than DECK or BATTLE falls through to the skill section, so the result does not
  // prove that the view has a tab of its own.
  BottomHudSection* Tab(UI_VIEW view) const {
    switch (view) {
      case UI_VIEW::DECK:
        return bar->deckSection.get();
      case UI_VIEW::BATTLE:
        return bar->battleSection.get();
      default:
        return bar->skillSection.get();
    }
  }

  GameManager* gm = nullptr;
  TransitionManager* transition = nullptr;
  MainMenuUiController* root = nullptr;
  MiddlePanelController* panel = nullptr;
  BottomHudController* bar = nullptr;
  TopHudController* top = nullptr;
  BattleView* battle = nullptr;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
};
