#pragma once
// A headless fight: the battle fixture with the enemy kinds, an object pool, a fence and an
// enemy spawner, and helpers that place enemies and step play.
#include "battle/enemies/enemy.h"
#include "battle/enemies/enemy_data.h"
#include "battle/enemies/fence.h"
#include "battle/level/fight_templates.h"
#include "battle/waves/enemy_spawner.h"
#include "battle_fixture.h"
#include "core/haptics/vibration_manager.h"
#include "core/pool/object_pool.h"
#include "engine/physics2d/physics2d.h"

class FightFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    EnemyCatalogue::Set(LoadShippedEnemyCatalogue());
    FightTemplates::FillEnemyTemplates(*gm_, EnemyCatalogue::All());
    world_->BeginBuild();
    engine::GameObject::Create("Pool")->AddComponent<ObjectPool>();
    engine::GameObject::Create("Vibration")->AddComponent<VibrationManager>();
    spawner_ = engine::GameObject::Create("Spawner")->AddComponent<EnemySpawner>();
    spawner_->enemyHolderT = engine::GameObject::Create("Enemies")->transform();
    world_->EndBuild();
    world_->StepFrames(1);
  }

  // A fence rectangle from (-2, -2) to (2, 2).
  Fence* MakeFence() {
    LevelLayout l;
    l.fenceOutline = {{-2, -2}, {2, 2}};
    engine::GameObject* root = engine::Instantiate(
        engine::Prefab("Root", [l](engine::GameObject& go) { FightTemplates::BuildFence(go, l); }));
    world_->StepFrames(1);
    return root->GetComponentInChildren<Fence>();
  }

  // An enemy of `kind` at `at`, started with its hit point at `hit`, already appeared.
  Enemy* Spawn(ENEMY_TYPE kind, engine::Vector3 at, engine::Vector3 hit, Fence* fence = nullptr,
               float healthMultiplier = 1, bool appear = true) {
    engine::GameObject* go = ObjectPool::instance()->GetObject(
        gm_->GetEnemyTemplate(kind), true, at, engine::Quaternion::identity(),
        spawner_->enemyHolderT.get());
    Enemy* e = go->GetComponent<Enemy>();
    e->Init(healthMultiplier, 1, hit, fence);
    if (appear) {
      const auto status = GameManager::CurrentGameplayStatus();
      const float scale = engine::Time::timeScale();
      engine::Time::SetTimeScale(1);
      // Standing still while it appears: only the scale-in runs.
      GameManager::SetCurrentGameplayStatus(GameplayStatus::Paused);
      world_->StepSeconds(e->appearingPs.valid() ? 1.2f : 0.6f);
      GameManager::SetCurrentGameplayStatus(status);
      engine::Time::SetTimeScale(scale);
    }
    return e;
  }

  void Sync() { engine::Physics2D::SyncTransforms(); }

  EnemySpawner* spawner_ = nullptr;
};
