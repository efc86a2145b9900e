#pragma once
// The start of a run as the game makes it, headless: an empty start scene, the kept root made
// in it and the battle registered, on a scratch data folder of its own.
#include <filesystem>
#include <memory>
#include <string>

#include "app/kept_root.h"
#include "app/start_content.h"
#include "battle/shop/in_game_shop.h"
#include "battle/ui/battle_scene.h"
#include "core/game_manager.h"
#include "core/types/game_types.h"
#include "engine/audio/audio_system.h"
#include "engine/base/application.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "tests/fixtures/test_folder.h"

class HeadlessRun {
 public:
  explicit HeadlessRun(const std::string& name)
      : dir_(hubline::testing::FreshFolder("run-" + name)) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::AudioSystem::Init(/*headless=*/true);
    if (!engine::SpriteLibrary::Shared().Contains("circle"))
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
    app::StartLoadingSounds(/*withClips=*/false);  // names and volumes, as a headless start
    world_ = std::make_unique<engine::World>();
    world_->sceneManager().RegisterScene(0, "Start", [](engine::Scene&) {});
    world_->sceneManager().LoadSceneNow(0);
    keptRoot_ = app::CreateKeptRoot({});
    RegisterBattleScene(world_->sceneManager());
    // Nobody presses Fight here: the shop closes by itself, as in the app's no-input runs.
    InGameShop::SetClosesByItselfForNoInputRuns(true);
  }
  ~HeadlessRun() {
    InGameShop::SetClosesByItselfForNoInputRuns(false);
    world_.reset();
    engine::AudioSystem::Shutdown();
    std::filesystem::remove_all(dir_);
  }
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  void OpenBattle(int worldIndex) {
    GameManager::LoadedWorldInd = worldIndex;
    world_->sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::GAME_SCENE));
  }

  engine::World& world() { return *world_; }
  engine::GameObject* keptRoot() const { return keptRoot_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
  engine::GameObject* keptRoot_ = nullptr;
};
