// The boss warning: a 2 s blink on game time that stands still at time scale 0, the pieces
// shown during it, and the camera shake.
#include <gtest/gtest.h>

#include "battle/ui/boss_incoming_ui_panel.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle_fixture.h"
#include "engine/render/camera.h"

namespace {

// Wires the warning by hand: a camera, a gameplay UI controller that points at it, and the panel
// under a canvas. Both references are set before EndBuild, so the controller is complete when
// building closes.
class BossWarningTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    world_->BeginBuild();
    engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
    cam_ = camObj->AddComponent<engine::Camera>();
    ui_ = engine::GameObject::Create("GameplayUi")->AddComponent<GameplayUiController>();
    ui_->MainCam = cam_;
    panel_ = BuildBossIncomingPanel(
        engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas")->transform());
    ui_->bossIncomingUiPanel = panel_;
    world_->EndBuild();
    engine::Time::SetTimeScale(1);
  }
  // Checks the first element only, so the panel must have at least one.
  bool ElementsShown() const { return panel_->elements[0]->activeSelf(); }

  engine::Camera* cam_ = nullptr;
  GameplayUiController* ui_ = nullptr;
  BossIncomingUiPanel* panel_ = nullptr;
};

TEST_F(BossWarningTest, BlinksForTwoSecondsOfGameTimeAndShakesTheCamera) {
  // Taken before the warning starts, because the shake moves the camera.
  const engine::Vector3 rest = cam_->transform()->position();
  ui_->ShowIncomingBoss();
  EXPECT_EQ(BattleSounds::Count(Sound::BossIncoming), 1);
  EXPECT_TRUE(ElementsShown());
  Step(0.25f);
  EXPECT_NE(cam_->transform()->position(), rest) << "shaking";
  Step(0.3f);
  EXPECT_EQ(cam_->transform()->position(), rest) << "the shake lasts 0.5 s";
  EXPECT_NEAR(panel_->backgroundImage->alpha(), panel_->blinkAlpha, 0.02f);

  engine::Time::SetTimeScale(0);  // frozen while the game stands still
  const float frozen = panel_->backgroundImage->alpha();
  // Three seconds is longer than the whole blink, so a blink on real time would have ended here.
  Step(3);
  EXPECT_FLOAT_EQ(panel_->backgroundImage->alpha(), frozen);
  EXPECT_TRUE(ElementsShown());

  engine::Time::SetTimeScale(1);
  // The frozen 3 s count for nothing: 0.25 + 0.3 + 1.4 = 1.95 s of game time, and the next 0.1 s
  // crosses the 2 s end.
  Step(1.4f);
  EXPECT_TRUE(ElementsShown()) << "still blinking at 1.95 s";
  Step(0.1f);
  EXPECT_FALSE(ElementsShown());
  EXPECT_EQ(panel_->backgroundImage->alpha(), 0);
  EXPECT_TRUE(panel_->gameObject()->activeSelf()) << "the panel itself stays active";
}

TEST_F(BossWarningTest, AWarningDuringARunningOneRestartsTheBlink) {
  ui_->ShowIncomingBoss();
  Step(1.5f);
  ui_->ShowIncomingBoss();
  Step(1.5f);
  EXPECT_TRUE(ElementsShown()) << "3 s after the first, 1.5 s into the second";
  // 1.5 + 0.6 = 2.1 s into the second blink, so it has run out.
  Step(0.6f);
  EXPECT_FALSE(ElementsShown());
  // A restart plays the sound again.
  EXPECT_EQ(BattleSounds::Count(Sound::BossIncoming), 2);
}

}  // namespace
