#include <gtest/gtest.h>

#include "battle/ui/battle_scene.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle/waves/wave_manager.h"
#include "battle_fixture.h"

class ScenarioTest : public BattleFixture {};

// World 0 from the battle scene: paused at first, then play, a hub visit, and boxes landing
// on a bought outpost's unit.
TEST_F(ScenarioTest, WorldZeroCarriesEssenceFromTheHubToAnOutpost) {
  GameManager::LoadedWorldInd = 0;
  InGameShop::SetClosesByItselfForNoInputRuns(true);  // nobody presses Fight here
  BuildBattleScene();
  world_->StepFrames(3);
  GameplayUiController* ui = GameplayUiController::Current();
  ASSERT_NE(ui, nullptr);
  level_ = ui->levelController();
  ASSERT_NE(level_, nullptr);
  EXPECT_EQ(GameManager::CurrentGameplayStatus(), GameplayStatus::Paused);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Cart* cart = FirstCart();
  ASSERT_NE(cart, nullptr);
  float start = cart->CurrentlyTravelledDistance();
  world_->StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(cart->CurrentlyTravelledDistance(), start);  // nothing moves while paused

  // The first wave opens the shop; the shop closes by itself and play begins.
  world_->StepSeconds(3);
  EXPECT_EQ(GameManager::CurrentGameplayStatus(), GameplayStatus::Playing);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(cart->essenceAvailability.Capacity(), 4);

  bool visited = false, loaded = false;
  Outpost* served = nullptr;
  for (int frame = 0; frame < 60 * 60 && !served; ++frame) {
    world_->Step(1.0f / 60);
    visited |= cart->processingEssence();
    loaded |= cart->essenceAvailability.AvailableEssence() > 0;
    for (Outpost* o : level_->GetAllOutposts())
      if (o->IsPurchased() && o->troopUnit &&
          o->troopUnit->essenceAvailability.AvailableEssence() > 0)
        served = o;
  }
  EXPECT_TRUE(visited);
  EXPECT_TRUE(loaded);
  ASSERT_NE(served, nullptr);
  EXPECT_FLOAT_EQ(served->troopUnit->essenceAvailability.AvailableEssence(), 6);
}
