#pragma once
// A headless battle: a world, the game state holder on a scratch data folder, and a small
// level (one rounded track round the hub, one joint on its left side, a bought outpost by its
// right side and one not bought above it).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "battle/level/level_builder.h"
#include "battle/level/level_controller.h"
#include "battle/shop/in_game_shop.h"
#include "battle/supply/battle_sounds.h"
#include "battle/supply/cart.h"
#include "battle/supply/cart_controller.h"
#include "battle/supply/essence_hub.h"
#include "battle/supply/track.h"
#include "battle/troops/outpost.h"
#include "battle/troops/troop_unit.h"
#include "core/audio/audio_manager.h"
#include "core/audio/shipped_audio.h"
#include "core/game_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/base/application.h"
#include "engine/base/random.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "tests/fixtures/test_folder.h"

class BattleFixture : public ::testing::Test {
 protected:
  static LevelLayout SmallLayout() {
    LevelLayout l;
    l.name = "test";
    l.hub = {0, 0};
    TrackLayout t;
    t.width = 2;
    t.height = 2;
    t.radius = 0.5f;
    t.joints = {{{-0.3f, 0}, {-1, 0}}};
    l.tracks = {t};
    l.outposts = {{{1.3f, 0}, true}, {{0, 1.3f}, false}};
    l.parkingRange = {0.4f, 0.6f};
    return l;
  }

  void SetUp() override {
    // Every battle test draws the same numbers (spawn points, cards, skills) on every run.
    engine::Random::InitState(1);
    dir_ = hubline::testing::FreshFolder("battle");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::AudioSystem::Init(/*headless=*/true);
    world_ = std::make_unique<engine::World>();
    world_->sceneManager().RegisterScene(0, "Test", [](engine::Scene&) {});
    world_->sceneManager().LoadSceneNow(0);
    BattleSounds::ResetCounts();
    EssenceHub::SetEssenceCountInABox(6);
    GameManager::SetCurrentGameplayStatus(GameplayStatus::NotPlaying);
    if (!engine::SpriteLibrary::Shared().Contains("circle"))
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
    world_->BeginBuild();
    SetUpAudioManager(*engine::GameObject::Create("Audio")->AddComponent<AudioManager>(),
                      ShippedAudioClips());
    gm_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm_->allHeroData = LoadShippedTroopCatalogue();
    gm_->initialPreferenceData = PreferenceDataSO::LoadShipped();  // effects on
    gm_->isDebug = false;
    LevelBuilder::FillTroopTemplates(*gm_);
    world_->EndBuild();
    tuning_.shopAutoCloseSeconds = -1;
  }

  void TearDown() override {
    world_.reset();
    InGameShop::SetClosesByItselfForNoInputRuns(false);
    engine::AudioSystem::Shutdown();
    std::filesystem::remove_all(dir_);
  }

  LevelController* MakeLevel(const LevelLayout& layout = SmallLayout()) {
    engine::GameObject* go = engine::Instantiate(LevelBuilder::LevelTemplate(layout, tuning_));
    level_ = go->GetComponent<LevelController>();
    world_->StepFrames(2);  // the level starts, then its first cart
    return level_;
  }

  Cart* FirstCart() const {
    const auto& carts = level_->cartController->GetAllCarts();
    return carts.empty() ? nullptr : carts[0].get();
  }
  Outpost* OutpostAt(int i) const { return level_->GetAllOutposts()[i]; }
  EssenceHub* Hub() const { return level_->EssenceHub(); }
  InGameShop* Shop() const { return level_->inGameShop.get(); }

  void Play() {
    GameManager::SetCurrentGameplayStatus(GameplayStatus::Playing);
    engine::Time::SetTimeScale(1);
  }
  // Opens and closes the shop once: carts park, get their capacity and leave for the hub.
  void ShopRound(float parkSeconds = 2.0f) {
    Shop()->Show();
    world_->StepSeconds(parkSeconds);
    Shop()->CloseShop();
  }
  void Step(float seconds) { world_->StepSeconds(seconds); }

  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
  GameManager* gm_ = nullptr;
  LevelController* level_ = nullptr;
  BattleTuning tuning_;
};
