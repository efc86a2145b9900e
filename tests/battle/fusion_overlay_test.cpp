// The fusion overlay: it plays on real time while the game is paused, ends at 3.9 s with the
// central picture hidden at its rest point, and a second fusion ends the first.
#include <gtest/gtest.h>

#include "battle/ui/fusion_ui_manager.h"
#include "battle_fixture.h"

namespace {

class FusionOverlayTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    world_->BeginBuild();
    fusion_ = BuildFusionOverlay(
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas")->transform());
    world_->EndBuild();
    engine::Time::SetTimeScale(0);  // the shop has the game paused
  }
  FusionUIManager* fusion_ = nullptr;
};

TEST_F(FusionOverlayTest, EndsAtThreePointNineSecondsOfRealTimeWhilePaused) {
  fusion_->ShowFusion(UNIT_TYPE::ARCHER, {100, 100, 0});
  Step(1.0f);
  EXPECT_GT(fusion_->backgroundImage->alpha(), 0.5f);
  EXPECT_EQ(fusion_->troopImageHolder->childCount(), 4);
  EXPECT_EQ(BattleSounds::Count(Sound::TroopFusion), 4);
  Step(2.8f);
  EXPECT_TRUE(fusion_->IsPlaying()) << "still running at 3.8 s";
  Step(0.15f);
  EXPECT_FALSE(fusion_->IsPlaying());
  EXPECT_EQ(BattleSounds::Count(Sound::TroopUpgrade), 1);
  EXPECT_FALSE(fusion_->centralImage->gameObject()->activeSelf());
  EXPECT_EQ(fusion_->centralImage->transform()->localPosition(), fusion_->centralImgLocalPos);
  EXPECT_NEAR(fusion_->backgroundImage->alpha(), 0, 1e-4f);
}

TEST_F(FusionOverlayTest, ASecondFusionEndsTheFirst) {
  fusion_->ShowFusion(UNIT_TYPE::ARCHER, {100, 100, 0});
  Step(0.5f);  // eased out-circ: about 1.9 s into the timeline, before the elite picture
  fusion_->ShowFusion(UNIT_TYPE::ARCHER, {100, 100, 0});
  Step(3.6f);  // past the first one's end
  EXPECT_TRUE(fusion_->IsPlaying()) << "only the second runs, from its own start";
  EXPECT_EQ(fusion_->troopImageHolder->childCount(), 4) << "pictures reused, none added";
  Step(0.4f);
  EXPECT_FALSE(fusion_->IsPlaying());
  EXPECT_EQ(BattleSounds::Count(Sound::TroopUpgrade), 1) << "the first never reached its end";
}

}  // namespace
