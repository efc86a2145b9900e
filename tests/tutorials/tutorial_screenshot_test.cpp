// Pictures of every battle tutorial step over the whole battle scene at phone and tablet sizes,
// for a person to look at: the dimming, its hole, the lifted card or button, the hand and the
// caption; then the message panel and its completion banner.
#include <filesystem>
#include <iostream>

#include "engine/render/png_io.h"
#include "tutorial_scene_fixture.h"
#include "tutorials/tutorial_message.h"

namespace {

class TutorialScreenshotTest : public TutorialSceneFixture,
                               public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void Save(const std::string& what) {
    const auto [width, height] = GetParam();
    const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/tutorial_" + what + "_" + std::to_string(width) + "x" +
                             std::to_string(height) + ".png";
    // Only the frames that are kept are drawn: the software painter is slow.
    engine::RenderSystem::Get().SetDrawOnlyForScreenshots(false);
    world_->Step(1.0f / 60);
    engine::RenderSystem::Get().SetDrawOnlyForScreenshots(true);
    ASSERT_TRUE(engine::SavePng(engine::RenderSystem::Get().painter()->ReadPixels(), path));
    std::cout << "screenshot: " << path << "\n";
  }
};

TEST_P(TutorialScreenshotTest, EveryBattleStepThenTheMessagePanel) {
  const auto [width, height] = GetParam();
  OpenBattle(width, height, /*draw=*/true);
  engine::RenderSystem::Get().SetDrawOnlyForScreenshots(true);
  WaitForTutorialShop();
  Step(0.8f);  // the hand half way from the card to the fence
  Save("1_cart_card");
  DragCardToHole(CartTut());
  Step(0.6f);
  Step(1.2f);
  Save("2_tap_cart");
  Tap(HandOnScreen());
  Step(0.6f);
  Step(0.3f);
  Save("3_anticlockwise");
  Tap(HandOnScreen());
  Step(0.9f);
  Save("4_close_popup");
  Tap(HandOnScreen());
  Step(1.0f);
  Step(0.6f);
  Save("5_outpost_card");
  DragCardToHole(OutpostTut());
  Step(1.4f);
  Save("6_troop_card");
  DragCardToHole(TroopTut());
  Step(1.6f);
  Save("7_fight");
  Tap(HandOnScreen());
  ASSERT_TRUE(StepUntil([this] { return !shop_->isOpen(); }, 5));
  ASSERT_TRUE(StepUntil([this] { return shop_->isOpen(); }, 120));
  Step(1.4f);
  Save("8_pusher_card");
  DragCardToHole(PusherTut());
  EXPECT_TRUE(GameplayFlag());
  Step(0.5f);

  TutorialMessage* panel = BuildTutorialMessage(ui_->GetUICamera(), /*sortingBase=*/200);
  Step(0.1f);
  panel->ShowTutorialMessage(
      "Enemies come in waves. Keep your troops supplied and hold the fence!");
  Step(4.5f);
  Save("9_message");
  panel->HideTutorialMessage();
  Step(2.0f);
  engine::Time::SetTimeScale(1);
  panel->ShowTutorialCompleted();
  Step(0.7f);
  Save("10_completed");
  engine::RenderSystem::Get().SetDrawOnlyForScreenshots(false);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, TutorialScreenshotTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 1920),
                                           std::make_pair(1536, 2048)));

}  // namespace
