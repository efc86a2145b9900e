// The fight at full size: a frame with many enemies and 40 troops firing (simulation only and
// with the software draw at 1080x1920), its growth with the number of enemies, and a whole
// level of world 0 played headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "battle/enemies/enemy.h"
#include "battle/enemies/enemy_data.h"
#include "battle/level/fight_templates.h"
#include "battle/level/level_builder.h"
#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop.h"
#include "battle/troops/outpost.h"
#include "battle/troops/troop.h"
#include "battle/troops/troop_unit.h"
#include "battle/ui/battle_report.h"
#include "battle/ui/battle_scene.h"
#include "battle/waves/enemy_spawner.h"
#include "core/game_manager.h"
#include "core/pool/object_pool.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "tests/fixtures/test_folder.h"

namespace {

struct FightScene {
  std::filesystem::path dir;
  std::unique_ptr<engine::World> world;
  GameManager* gm = nullptr;
  LevelController* level = nullptr;
  std::vector<TroopUnit*> units;

  FightScene() {
    dir = hubline::testing::FreshFolder("fight-bench");
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Log::SetEcho(false);
    engine::Random::InitState(1);
    world = std::make_unique<engine::World>();
    world->sceneManager().RegisterScene(0, "Bench", [](engine::Scene&) {});
    world->sceneManager().LoadSceneNow(0);
    world->BeginBuild();
    gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->allHeroData = LoadShippedTroopCatalogue();
    gm->isDebug = false;
    LevelBuilder::FillTroopTemplates(*gm);
    EnemyCatalogue::Set(LoadShippedEnemyCatalogue());
    FightTemplates::FillEnemyTemplates(*gm, EnemyCatalogue::All());
    engine::GameObject::Create("Pool")->AddComponent<ObjectPool>();
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<EnemySpawner>();
    spawner->enemyHolderT = engine::GameObject::Create("Enemies")->transform();
    world->EndBuild();
  }
  ~FightScene() {
    world.reset();
    engine::Log::SetEcho(true);
    std::filesystem::remove_all(dir);
  }

  // World 0's level with ten manned outposts of four troops each.
  void MakeLevel() {
    LevelLayout layout = LoadShippedLevelLayouts().at(0);
    layout.outposts.push_back({{-0.9f, -1.95f}, true});
    layout.outposts.push_back({{0.9f, -1.95f}, true});
    layout.outposts.push_back({{0, 2.45f}, true});
    for (auto& o : layout.outposts) o.purchased = true;
    BattleTuning tuning;
    tuning.shopAutoCloseSeconds = -1;
    engine::GameObject* go = engine::Instantiate(LevelBuilder::LevelTemplate(layout, tuning));
    level = go->GetComponent<LevelController>();
    world->StepFrames(2);
    UNIT_TYPE kinds[] = {UNIT_TYPE::MILITARY,    UNIT_TYPE::ARCHER,    UNIT_TYPE::NINJA,
                         UNIT_TYPE::FIRE_WIZARD, UNIT_TYPE::SPACE_BOY, UNIT_TYPE::ICE_WIZARD};
    int k = 0;
    for (Outpost* o : level->GetAllOutposts()) {
      o->AddNewTroopUnit(kinds[k++ % 6]);
      for (int i = 0; i < 3; ++i) o->troopUnit->AddTroop();
      units.push_back(o->troopUnit.get());
    }
    GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
    engine::Time::SetTimeScale(1);
  }

  // `count` enemies standing (almost) still above the fence, at a steady density, too tough to
  // die during the run.
  void AddEnemies(int count) {
    const ENEMY_TYPE kinds[] = {ENEMY_TYPE::Bug, ENEMY_TYPE::AlienBug, ENEMY_TYPE::Snail,
                                ENEMY_TYPE::Eye, ENEMY_TYPE::Ghost};
    const float height = 2.0f * static_cast<float>(count) / 200.0f;
    for (int i = 0; i < count; ++i) {
      engine::Vector3 at(engine::Random::Range(-2.0f, 2.0f),
                         3.0f + engine::Random::Range(0.0f, height), 0);
      engine::GameObject* go = ObjectPool::instance()->GetObject(
          gm->GetEnemyTemplate(kinds[i % 5]), true, at, engine::Quaternion::identity(),
          EnemySpawner::Get()->enemyHolderT.get());
      Enemy* e = go->GetComponent<Enemy>();
      e->baseData.movementSpeed = 0.002f;
      e->Init(1e7f, 0, at + engine::Vector3(0, -10, 0), level->Fence());
    }
    world->StepSeconds(1.5f);  // every one has appeared
  }

  void Refill() {
    for (TroopUnit* u : units) u->essenceAvailability.AddEssenceAmount(1000);
  }
};

void RunFrames(benchmark::State& state, FightScene& s) {
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % 30 == 0) s.Refill();
    s.world->Step(1.0f / 60);
  }
  state.counters["enemies"] =
      static_cast<double>(EnemySpawner::Get()->GetEnemiesInRange({0, 0, 0}, 1e4f).size());
  // Seconds per enemy per frame (shown in microseconds by the time column's unit).
  state.counters["per_enemy"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FightFrame(benchmark::State& state) {
  FightScene s;
  s.MakeLevel();
  s.AddEnemies(static_cast<int>(state.range(0)));
  s.Refill();
  s.world->StepSeconds(1);
  RunFrames(state, s);
}
BENCHMARK(BM_FightFrame)->Arg(200)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FightFrameSoftwareDraw(benchmark::State& state) {
  engine::Application::SetScreenSize(1080, 1920);
  auto backend = engine::SdlRenderBackend::CreateHeadless(1080, 1920);
  if (!backend) {
    state.SkipWithError("no software renderer");
    return;
  }
  FightScene s;
  engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
  s.MakeLevel();
  auto* cam = engine::GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 1.4f, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 4.6f;
  s.AddEnemies(static_cast<int>(state.range(0)));
  s.Refill();
  engine::RenderSystem::Get().SetBackend(backend.get());
  s.world->StepSeconds(1);
  RunFrames(state, s);
  engine::RenderSystem::Get().SetBackend(nullptr);
}
BENCHMARK(BM_FightFrameSoftwareDraw)->Arg(200)->Unit(benchmark::kMicrosecond);

// World 0 from its start to its end with no input, as the headless app plays it.
void BM_WholeLevelWorld0(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    FightScene s;
    engine::Destroy(EnemySpawner::Get()->gameObject());
    GameManager::LoadedWorldInd = 0;
    // Nobody taps: the shops and the skill choices are taken by themselves.
    InGameShop::SetClosesByItselfForNoInputRuns(true);
    BuildBattleScene();
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (BattleResult() == "playing" && frames++ < 100000) s.world->Step(1.0f / 60);
    InGameShop::SetClosesByItselfForNoInputRuns(false);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += engine::Time::timeAsDouble();
    state.counters["frames"] = frames;
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_WholeLevelWorld0)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
