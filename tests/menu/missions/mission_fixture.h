/*
 * Construction points the engine at an empty folder, reloads the preferences from it and
 * subscribes to mission starts; destruction undoes all three. A test stores its preferences first,
 * then calls Build, then steps the world and reads the starts collected meanwhile.
 */
#pragma once
// A headless world with a fresh data folder (so the preference store starts empty), a UI root
// to build the mission panel under, and a record of MissionManager::MissionStartedAction.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/application.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/storage/preference_store.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "menu/missions/mission_manager.h"
#include "menu/missions/mission_panel_builder.h"
#include "tests/fixtures/test_folder.h"

class MissionFixture {
 public:
  MissionFixture() {
    dataDir = hubline::testing::FreshFolder("missions");
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    previousDataPath = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dataDir.string());
    engine::PreferenceStore::Reload();
    if (!engine::SpriteLibrary::Shared().Contains("white")) {
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
    }
    engine::Time::SetTimeScale(1);
    // The action is static and outlives the fixture, while the callback holds `this`. The
    // destructor must remove it, or a later start would write into a dead vector.
    started = MissionManager::MissionStartedAction.Add(
        [this](int idx) { starts.emplace_back(idx, engine::Time::timeAsDouble()); });
  }
  ~MissionFixture() {
    MissionManager::MissionStartedAction.Remove(started);
    engine::Application::SetPersistentDataPath(previousDataPath);
    // The reload comes after the path is restored, so the store no longer holds this test's
    // values.
    engine::PreferenceStore::Reload();
    std::filesystem::remove_all(dataDir);
  }

  // The panel is completed between BeginBuild and EndBuild. The returned manager belongs to the
  // world, so it must not be used after the fixture is gone.
  MissionManager* Build(const std::vector<MissionDefinition>& missions) {
    world.BeginBuild();
    engine::GameObject* root = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
    engine::ui::GetRectTransform(root)->SetSizeDelta({1080, 1920});
    MissionManager* manager = BuildMissionPanel(root->transform(), missions);
    world.EndBuild();
    return manager;
  }

  // Fills the fields directly, without the checks that LoadMissionDefinitions makes on a file.
  static MissionDefinition Def(int id, const std::string& text, int max, int reward = 0,
                               std::vector<int> dependents = {}) {
    MissionDefinition m;
    m.id = id;
    m.missionString = text;
    m.progressMaxValue = max;
    m.rewardAmount = reward;
    m.dependendBuildingIds = std::move(dependents);
    return m;
  }

  // Declared first, so destroyed last, after `starts`.
  engine::World world;
  std::filesystem::path dataDir;
  std::string previousDataPath;
  engine::SubscriptionId started = 0;
  std::vector<std::pair<int, double>> starts;  // index, game time
};
