#pragma once
// The fight the battle benches measure: world 0's level with ten manned outposts and a crowd of
// enemies standing above the fence, in a world of its own with a fresh data folder.
#include <filesystem>

#include "battle/enemies/enemy.h"
#include "battle/enemies/enemy_data.h"
#include "battle/level/fight_templates.h"
#include "battle/level/level_builder.h"
#include "battle/level/level_controller.h"
#include "battle/troops/outpost.h"
#include "battle/troops/troop.h"
#include "battle/troops/troop_unit.h"
#include "battle/waves/enemy_spawner.h"
#include "core/game_manager.h"
#include "core/pool/object_pool.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "tests/fixtures/test_folder.h"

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
  // A lit fight to draw: the shipped sprites, a camera over the field as the game frames it,
  // `enemies` enemies and the troops' essence filled, one second stepped.
  void MakeDrawnFight(int enemies) {
    engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
    MakeLevel();
    auto* cam = engine::GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 1.4f, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 4.6f;
    AddEnemies(enemies);
    Refill();
  }
};
