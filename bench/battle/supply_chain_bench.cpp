// The supply chain at full size: 12 carts and 8 outposts holding units, stepped headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/level/level_builder.h"
#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop.h"
#include "battle/supply/cart_controller.h"
#include "battle/troops/outpost.h"
#include "core/game_manager.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "tests/fixtures/test_folder.h"

// Times a running level frame by frame. The data folder and the log are set before the world
// exists, the troop templates are filled between BeginBuild and EndBuild, and only then is the
// level made, crowded with carts and units and taken through one opening and closing of the shop.
// The timed loop keeps stepping that same world, so each iteration carries on from the state the
// last one left.
static void BM_SupplyChainFrame(benchmark::State& state) {
  auto dir = hubline::testing::FreshFolder("battle-bench");
  std::filesystem::create_directories(dir);
  engine::Application::SetPersistentDataPath(dir.string());
  engine::Log::SetEcho(false);
  engine::World world;
  world.sceneManager().RegisterScene(0, "Bench", [](engine::Scene&) {});
  world.sceneManager().LoadSceneNow(0);
  world.BeginBuild();
  auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->allHeroData = LoadShippedTroopCatalogue();
  LevelBuilder::FillTroopTemplates(*gm);
  world.EndBuild();

  LevelLayout layout = LoadShippedLevelLayouts().at(0);
  layout.outposts.push_back({{-1.6f, -1.8f}, true});
  BattleTuning tuning;
  tuning.shopAutoCloseSeconds = -1;
  engine::GameObject* go = engine::Instantiate(LevelBuilder::LevelTemplate(layout, tuning));
  auto* level = go->GetComponent<LevelController>();
  world.StepFrames(2);
  // The added carts all go on the first track, so the layout must have at least one.
  for (int i = 0; i < 11; ++i) level->cartController->AddCart(level->GetAllTracks()[0]);
  UNIT_TYPE kinds[] = {UNIT_TYPE::MILITARY, UNIT_TYPE::ARCHER, UNIT_TYPE::NINJA};
  int k = 0;
  // Kinds go round in turn: the fourth outpost has k = 3, and 3 % 3 gives MILITARY again.
  for (Outpost* o : level->GetAllOutposts()) o->AddNewTroopUnit(kinds[k++ % 3]);
  GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
  level->inGameShop->Show();
  world.StepFrames(60);
  level->inGameShop->CloseShop();

  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) world.Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  // Frames over seconds, inverted to seconds per frame: 30000 frames in 0.6 s give 0.00002,
  // printed as 20u.
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 10000,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Log::SetEcho(true);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SupplyChainFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
