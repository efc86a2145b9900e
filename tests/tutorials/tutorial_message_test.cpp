// The message panel on a fake real clock with the game paused: the order of its steps, the
// character and bubble reset at every show and hide, the canvas order, the banner on game time
// and only once, and the instance forgotten with the panel.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "tutorials/tutorial_message.h"

namespace {

class TutorialMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::World>();
    world_->sceneManager().RegisterScene(0, "Test", [](engine::Scene&) {});
    world_->sceneManager().LoadSceneNow(0);
    world_->BeginBuild();
    panel_ = BuildTutorialMessage(nullptr);
    world_->EndBuild();
    world_->StepFrames(2);
    engine::Time::SetTimeScale(0);
  }
  void TearDown() override {
    world_.reset();
    engine::Time::SetTimeScale(1);
  }
  void Step(float seconds) { world_->StepSeconds(seconds); }
  engine::Vector2 Elder() const { return panel_->elderCharacter->anchoredPosition(); }
  float BubbleX() const { return panel_->messageBubble->localScale().x; }
  int Order() const { return panel_->tutorialCanvas->sortingOrder(); }

  std::unique_ptr<engine::World> world_;
  TutorialMessage* panel_ = nullptr;
};

TEST_F(TutorialMessageTest, ShowsAndHidesStepByStepOnRealTime) {
  EXPECT_EQ(TutorialMessage::Instance(), panel_);
  EXPECT_FALSE(panel_->Button()->IsInteractable());
  EXPECT_EQ(Elder().x, -450);
  float startedAt = -1, completedAt = -1;
  panel_->ShowTutorialMessage(
      "Carts carry ammo from the hub to your troops.", 42,
      [&] { startedAt = engine::Time::unscaledTime(); },
      [&] { completedAt = engine::Time::unscaledTime(); });
  const float t0 = engine::Time::unscaledTime();
  const float gameTime = engine::Time::time();
  EXPECT_EQ(Order(), TutorialMessage::kShownOrder);
  EXPECT_EQ(panel_->messageBubbleText->text(), "Carts carry ammo from the hub to your troops.");
  EXPECT_TRUE(panel_->darkBg->gameObject()->activeSelf());
  Step(0.1f);
  EXPECT_LT(startedAt, 0);  // the background fades first
  EXPECT_GT(panel_->darkBg->color().a, 0.2f);
  Step(0.15f);
  EXPECT_NEAR(startedAt - t0, 0.2f, 0.03f);  // OnStart as the slide begins
  EXPECT_NEAR(panel_->darkBg->color().a, 0.85f, 1e-3);
  Step(1.0f);  // 1.25 s: the character is in, the bubble opening
  EXPECT_EQ(Elder().x, 0);
  EXPECT_GT(BubbleX(), 0);
  EXPECT_LT(BubbleX(), 1);
  Step(1.0f);  // 2.25 s: the bubble is open, the pause runs
  EXPECT_FLOAT_EQ(BubbleX(), 1);
  EXPECT_FALSE(panel_->Button()->IsInteractable());
  EXPECT_LT(completedAt, 0);
  Step(2.0f);  // 4.25 s: the prompt blinks and the button takes taps
  EXPECT_NEAR(completedAt - t0, 4.2f, 0.05f);
  EXPECT_TRUE(panel_->Button()->IsInteractable());
  const float a1 = panel_->tapToContinueText->color().a;
  Step(0.25f);
  EXPECT_NE(panel_->tapToContinueText->color().a, a1);
  EXPECT_EQ(engine::Time::time(), gameTime);

  // Hide: the bubble closes, then the character slides out as the background fades; the panel
  // is done when the fade is.
  float hiddenAt = -1;
  panel_->HideTutorialMessage([&] { hiddenAt = engine::Time::unscaledTime(); });
  const float h0 = engine::Time::unscaledTime();
  EXPECT_FALSE(panel_->Button()->IsInteractable());
  Step(1.1f);
  EXPECT_NEAR(BubbleX(), 0, 1e-4);
  EXPECT_LT(hiddenAt, 0);
  Step(0.2f);
  EXPECT_NEAR(hiddenAt - h0, 1.2f, 0.05f);
  EXPECT_EQ(Order(), TutorialMessage::kHiddenOrder);
  EXPECT_FALSE(panel_->darkBg->gameObject()->activeSelf());
  EXPECT_EQ(panel_->tapToContinueText->color().a, 0);
}

TEST_F(TutorialMessageTest, EveryShowAndHideStartsFromItsOwnEnd) {
  // Wherever the character and the bubble were, a show starts hidden and a hide starts open.
  panel_->elderCharacter->SetAnchoredPosition({-100, 0});
  panel_->messageBubble->SetLocalScale({0.7f, 1, 1});
  panel_->ShowTutorialMessage("Hello");
  Step(0.3f);
  EXPECT_LT(Elder().x, -300);  // restarted from -450, 0.1 s into a 1 s slide
  EXPECT_FLOAT_EQ(BubbleX(), 0);
  Step(4.0f);
  panel_->messageBubble->SetLocalScale({0.3f, 1, 1});
  panel_->HideTutorialMessage();
  Step(0.05f);
  EXPECT_GT(BubbleX(), 0.9f);
}

TEST_F(TutorialMessageTest, TheBannerRunsOnGameTimeAndOnlyOnce) {
  int done = 0;
  panel_->ShowTutorialCompleted([&] { ++done; });
  Step(2.0f);  // paused: the banner stands still while real time passes
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Order(), TutorialMessage::kBannerOrder);
  engine::Time::SetTimeScale(1);
  Step(0.6f);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(panel_->tutorialCompleteRect->localScale().x, 1, 1e-3);
  Step(2.0f);
  EXPECT_FALSE(panel_->tutorialCompleteRect->gameObject()->activeSelf());
  EXPECT_EQ(Order(), TutorialMessage::kHiddenOrder);
  // A second call shows nothing (the banner is gone) and still calls back.
  panel_->ShowTutorialCompleted([&] { ++done; });
  Step(2.5f);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(panel_->tutorialCompleteRect->gameObject()->activeSelf());
}

TEST_F(TutorialMessageTest, InstanceIsForgottenWithThePanel) {
  ASSERT_EQ(TutorialMessage::Instance(), panel_);
  engine::Destroy(panel_->gameObject());
  world_->StepFrames(1);
  EXPECT_EQ(TutorialMessage::Instance(), nullptr);
}

}  // namespace
