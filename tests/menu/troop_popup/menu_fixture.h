#pragma once
// A headless menu-like world for the troop popup and the showcases: a 1080x1920 canvas, the UI
// registry and a root, the toast, and the state holder with a chosen troop catalogue whose saves
// go to a scratch folder (emptied for each fixture, the preference store with it).
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/ui/toast_message_manager.h"
#include "core/ui/ui_builders.h"
#include "engine/base/application.h"
#include "engine/scene/prefab.h"
#include "engine/storage/preference_store.h"
#include "tests/core/ui/ui_fixture.h"
#include "tests/fixtures/test_folder.h"

// A troop whose stat lists have `levels` entries, every stat rising each level, and costs
// 10, 20, ... for levels 1 to `costs`.
inline TroopDataSO MakeTroop(int id, int levels, int costs, int unlockWorld = 0) {
  TroopDataSO t;
  t.troopId = id;
  t.unlockWorldId = unlockWorld;
  t.troopType = static_cast<UNIT_TYPE>(id);
  t.troopName = "Troop" + std::to_string(id);
  t.troopDescription = "A troop for tests.";
  t.troopImg = "troop_MILITARY";
  t.troopFragmentImg = "troop_MILITARY";
  for (int l = 1; l <= levels; ++l) {
    t.damages.push_back(10 + l);
    t.fireRates.push_back(1.0f + 0.1f * l);
    t.damageRadiuses.push_back(0.5f * l);
    t.damageDurations.push_back(0.25f * l);
    t.attackRange.push_back(3.0f + 0.05f * l);
    t.knockbacks.push_back(0.1f + 0.002f * l);
  }
  for (int l = 1; l <= costs; ++l) t.upgradeCosts.push_back(10 * l);
  return t;
}

class MenuFixture {
 public:
  explicit MenuFixture(std::vector<TroopDataSO> troops, int width = 1080, int height = 1920)
      : ui(width, height) {
    dir = hubline::testing::FreshFolder("troop-popup");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::PreferenceStore::Reload();
    engine::Prefab holder("Managers", [&](engine::GameObject& go) {
      gm = go.AddComponent<GameManager>();
      gm->initialPreferenceData = PreferenceDataSO::LoadShipped();
      gm->initialEconomyData = EconomyDataSO::LoadShipped();
      gm->initialPlayerData = PlayerDataSO::LoadShipped();
      gm->allHeroData = std::move(troops);
      gm->isDebug = false;
    });
    engine::Instantiate(holder);
    toast = BuildToastMessageManager(ui.canvasTransform());
  }
  ~MenuFixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  engine::Transform* canvas() const { return ui.canvasTransform(); }

  UiFixture ui;
  std::filesystem::path dir;
  GameManager* gm = nullptr;
  ToastMessageManager* toast = nullptr;
};
