// The level end: the payout in single precision, the reward table beyond its end, and the
// level-end popup's rows, reveal timing and continue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "battle/ui/game_over_builder.h"
#include "battle/ui/game_over_ui_panel_popup.h"
#include "battle/ui/reward_data.h"
#include "battle_fixture.h"
#include "core/scenes/scene_overlays.h"
#include "core/scenes/transition_manager.h"
#include "engine/base/log.h"
#include "engine/ui/ui_text.h"
#include "tests/fixtures/test_folder.h"

namespace {

// Below a full win the multiplier is 0.8 times the progress; coins are rounded up and tokens down.
// Progress 0.5 gives 0.4, so 100 coins pay 40 and 2 tokens pay floor(0.8) = 0. The 0.1 row depends
// on single precision: an exact 0.08 would pay 8 coins, not 9.
TEST(LevelEndPayoutTest, SinglePrecisionTable) {
  struct Case {
    float progress;
    WorldRewards reward;
    WorldRewards paid;
  };
  const Case cases[] = {
      {0.0f, {100, 2}, {0, 0}},          // a loss in the first wave
      {5.0f / 10, {100, 2}, {40, 0}},    // m = 0.4: tokens floor(0.8)
      {1.0f / 10, {100, 2}, {9, 0}},     // m = 0.08000001: 8.000001 rounds up
      {9.0f / 10, {1000, 2}, {720, 1}},  // m = 0.71999997
      {1.0f, {1000, 2}, {1000, 2}},      // a win pays in full
      {-1.0f, {1000, 2}, {0, 0}},        // an impossible progress pays nothing
  };
  for (const Case& c : cases) {
    const WorldRewards paid = LevelEndPayout(c.reward, c.progress);
    EXPECT_EQ(paid.numberOfCoins, c.paid.numberOfCoins) << c.progress;
    EXPECT_EQ(paid.numberOfSkillToken, c.paid.numberOfSkillToken) << c.progress;
  }
}

TEST(RewardDataTest, BeyondTheTableIsCappedAndComputedIn64Bits) {
  RewardDataObject data;
  data.coinPerWorld = 200;
  data.skillTokenPerWorld = 1;
  data.worldRewards.assign(20, {7, 1});
  EXPECT_EQ(data.GetWorldReward(3).numberOfCoins, 7);
  // Past the table the reward is the per-world amount times index + 1, then capped: 200 * 31 =
  // 6200 becomes 5000 coins, and 1 * 31 becomes 2 tokens.
  WorldRewards far = data.GetWorldReward(30);
  EXPECT_EQ(far.numberOfCoins, 5000);
  EXPECT_EQ(far.numberOfSkillToken, 2);
  data.worldRewards.clear();
  // With no table the formula applies from the start: world 1 gets 200 * 2 = 400.
  EXPECT_EQ(data.GetWorldReward(1).numberOfCoins, 400);
  data.coinPerWorld = 2000000000;  // 2e9 * 3 would wrap in 32 bits
  EXPECT_EQ(data.GetWorldReward(2).numberOfCoins, 5000);
  // Capturing starts only here, so the one line counted below belongs to the negative index, which
  // pays nothing.
  engine::LogCapture log;
  WorldRewards none = data.GetWorldReward(-1);
  EXPECT_EQ(none.numberOfCoins, 0);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(RewardDataTest, ShippedTableLoadsAndBrokenFilesGiveAnEmptyTable) {
  RewardDataObject shipped = LoadShippedRewardData();
  EXPECT_FALSE(shipped.worldRewards.empty());
  const auto file = hubline::testing::FilePath("rewards-test.json");
  // Each text is refused as a whole: the last two hold a coinPerWorld of 1, yet the loaded object
  // has 0, and one line is logged per file.
  for (
      const char* text :
      {"{",
       R"({"coinPerWorld": 1, "skillTokenPerWorld": 1, "worldRewards": [{"numberOfCoins": -5, "numberOfSkillToken": 0}]})",
       R"({"coinPerWorld": 1, "skillTokenPerWorld": 1, "worldRewards": [], "coins": 3})"}) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the load reads it.
    std::ofstream(file) << text;
    engine::LogCapture log;
    RewardDataObject data = LoadRewardData(file.string());
    EXPECT_TRUE(data.worldRewards.empty()) << text;
    EXPECT_EQ(data.coinPerWorld, 0) << text;
    EXPECT_EQ(log.lines().size(), 1u) << text;
  }
  std::filesystem::remove(file);
}

// Builds the popup beside a menu scene that does nothing but count its loads. The count is a
// member of the fixture, so it can still be read after the battle scene is gone.
class GameOverPopupTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    world_->sceneManager().RegisterScene(2, "Menu", [this](engine::Scene&) { ++menuLoads_; });
    world_->BeginBuild();
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    BuildTransitionOverlay(kept->transform());
    popup_ = BuildGameOverPopupUnder(
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas")->transform());
    world_->EndBuild();
    // The overlay must outlive the scene it was built in, because continue replaces that scene
    // with the menu.
    engine::DontDestroyOnLoad(kept);
    // One row for world 0 replaces the table; it is the source of the 100 coins and 2 tokens in
    // the tests below.
    popup_->rewardData.worldRewards = {{100, 2}};
    GameManager::LoadedWorldInd = 0;
    engine::Time::SetTimeScale(1);
    world_->StepFrames(1);
  }
  engine::Transform* Row(int i) const { return popup_->rewardItemsContainer->GetChild(i); }
  std::string Number(int i) const {
    return Row(i)->Find("Number")->GetComponent<engine::ui::Text>()->text();
  }
  // Seconds from the end of the popup's opening (0.5 s) until continue can be pressed.
  double TimeUntilContinue() {
    world_->StepSeconds(0.5f);
    double t = 0;
    // The limit of 5 s turns a button that never goes live into a failed comparison instead of an
    // endless loop. The result can be late by up to one 0.01 s step, which the callers' tolerance
    // of 0.015 covers.
    while (!popup_->continueBtn->interactable() && t < 5) {
      world_->Step(0.01f);
      t += 0.01;
    }
    return t;
  }

  GameOverUIPanelPopup* popup_ = nullptr;
  int menuLoads_ = 0;
};

TEST_F(GameOverPopupTest, WinPaysAtOnceCountsUpAndContinueIsLiveAt243) {
  const int coins = gm_->GetCurrentCoinAmount();
  const int tokens = gm_->GetCurrentSkillTokenAmount();
  popup_->ShowGameOver(true, 1);
  EXPECT_EQ(gm_->GetCurrentCoinAmount(), coins + 100) << "paid before anything shows";
  EXPECT_EQ(gm_->GetCurrentSkillTokenAmount(), tokens + 2);
  EXPECT_TRUE(popup_->victoryPanel->activeSelf());
  EXPECT_FALSE(popup_->defeatPanel->activeSelf());
  EXPECT_NEAR(TimeUntilContinue(), 2.43, 0.015);
  world_->StepSeconds(1);
  EXPECT_EQ(Number(0), "100");
  EXPECT_EQ(Number(1), "2");
  EXPECT_EQ(BattleSounds::Count(Sound::LevelWin), 1);
}

TEST_F(GameOverPopupTest, LossPaysItsShareHidesExtraRowsAndContinueIsLiveAt239) {
  engine::GameObject::CreateWith<engine::ui::RectTransform>("Extra",
                                                            popup_->rewardItemsContainer.get());
  const int coins = gm_->GetCurrentCoinAmount();
  popup_->ShowGameOver(false, 0.5f);
  // Progress 0.5 pays 100 * 0.4 = 40 coins; the 2 tokens round down to 0, and their row still
  // shows that 0.
  EXPECT_EQ(gm_->GetCurrentCoinAmount(), coins + 40);
  EXPECT_FALSE(Row(2)->gameObject()->activeSelf()) << "only the coin and token rows show";
  EXPECT_TRUE(popup_->defeatPanel->activeSelf());
  EXPECT_NEAR(TimeUntilContinue(), 2.39, 0.015);
  EXPECT_EQ(Number(0), "40");
  EXPECT_EQ(Number(1), "0");
}

TEST_F(GameOverPopupTest, TestWinNeedsDebugAndContinueLoadsTheMenuOnce) {
  const int coins = gm_->GetCurrentCoinAmount();
  gm_->isDebug = false;
  {
    engine::LogCapture log;
    popup_->TestGameOverWin();
  }
  EXPECT_EQ(gm_->GetCurrentCoinAmount(), coins);
  EXPECT_FALSE(popup_->IsShowing());

  popup_->ShowGameOver(true, 1);
  TimeUntilContinue();
  popup_->continueBtn->Press();
  popup_->OnClickContinue();  // a second tap before the cover ends
  EXPECT_FALSE(popup_->continueBtn->interactable());
  world_->StepSeconds(2);  // the menu replaces the scene, popup and all
  // popup_ points into the replaced scene by now, so only the fixture's counter is read.
  EXPECT_EQ(menuLoads_, 1);
}

}  // namespace
