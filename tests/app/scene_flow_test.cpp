// A run as the game starts it, headless: the publisher's scene, the loading bar, the menu,
// Play, the battle, its level end paying the reward, continue, and the menu again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/kept_root.h"
#include "battle/ui/battle_report.h"
#include "battle/ui/battle_scene.h"
#include "battle/ui/game_over_ui_panel_popup.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "core/game_manager.h"
#include "core/scenes/scene_overlays.h"
#include "core/scenes/transition_manager.h"
#include "core/types/game_types.h"
#include "core/ui/settings_popup.h"
#include "engine/audio/audio_system.h"
#include "engine/base/application.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "menu/battle_view/battle_view.h"
#include "menu/shell/main_menu_scene.h"
#include "menu/shell/main_menu_ui_controller.h"
#include "menu/shell/middle_panel_controller.h"
#include "tests/fixtures/test_folder.h"

namespace {

// Gives each test its own world and an empty data folder, so no saved progress passes from one
// test to the next.
class SceneFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = hubline::testing::FreshFolder("scene-flow");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Application::SetPersistentDataPath(dir_.string());
    engine::AudioSystem::Init(/*headless=*/true);
    // The shared sprite library outlives the fixture, so the table is loaded only if an earlier
    // test has not done so.
    if (!engine::SpriteLibrary::Shared().Contains("circle"))
      engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() +
                                                "/sprites.json");
    world_ = std::make_unique<engine::World>();
    auto& scenes = world_->sceneManager();
    RegisterStartScenes(scenes);
    RegisterMainMenuScene(scenes);
    RegisterBattleScene(scenes);
    // The scenes are registered before the first load, and the kept root is made after it because
    // it needs an active scene to be made in.
    scenes.LoadSceneNow(static_cast<int>(SCENE_NUM::FENNICK_PRELOAD_SCENE));
    app::CreateKeptRoot({});
  }
  void TearDown() override {
    // The world goes first, while audio and the data folder still exist for objects that use them
    // as they are destroyed.
    world_.reset();
    engine::AudioSystem::Shutdown();
    std::filesystem::remove_all(dir_);
  }
  int Scene() { return world_->sceneManager().GetActiveScene().buildIndex(); }
  // Steps until the scene `index` is active; gives the seconds it took.
  double StepUntilScene(SCENE_NUM index, double limit) {
    double t = 0;
    // Time here is simulated in steps of 0.05 seconds. If the scene never comes, the result is
    // about the limit, so a caller that passes 3 and expects less than 1.0 fails on a timeout too.
    // An already active scene gives 0.
    while (Scene() != static_cast<int>(index) && t < limit) {
      world_->Step(0.05f);
      t += 0.05;
    }
    return t;
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(SceneFlowTest, MenuBattleLevelEndAndBackToTheMenu) {
  const double toMenu = StepUntilScene(SCENE_NUM::MAIN_MENU, 10);
  // The lower bound shows that the start is not skipped, the upper one that it does not stall.
  EXPECT_GE(toMenu, 1.9);
  EXPECT_LT(toMenu, 3.0);
  GameManager* gm = GameManager::GetInstance();
  ASSERT_NE(gm, nullptr);
  const int coins = gm->GetCurrentCoinAmount();
  // The counter is static and may already have been raised by other tests in the process, so only
  // its growth is compared.
  const int battles = GameplayUiController::battlesEnded;

  auto* menu = engine::FindObjectOfType<MainMenuUiController>();
  ASSERT_NE(menu, nullptr);
  // The panel holds the view by a more general type; a null cast means another view is in its
  // place.
  auto* battle = dynamic_cast<BattleView*>(menu->MiddlePanelController()->battleView.get());
  ASSERT_NE(battle, nullptr);
  battle->playButton->Press();
  battle->playButton->Press();  // a double tap loads once
  EXPECT_LT(StepUntilScene(SCENE_NUM::GAME_SCENE, 3), 1.0);
  world_->StepSeconds(0.6f);  // the uncover
  GameplayUiController* ui = GameplayUiController::Current();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->gameOverUIPanelPopup.get(), nullptr);

  // Ends the level directly instead of playing the waves, so the test depends only on what follows
  // a win.
  ui->LevelComplete();
  world_->StepSeconds(2.1f);
  EXPECT_TRUE(ui->gameOverUIPanelPopup->IsShowing());
  EXPECT_GT(gm->GetCurrentCoinAmount(), coins) << "the reward is paid as the popup shows";
  // The continue button is checked 5.6 seconds after the level ended, 2.1 and then 3.5. The ASSERT
  // keeps a press on a disabled button from showing up only as a scene that never changes.
  world_->StepSeconds(3.5f);
  ASSERT_TRUE(ui->gameOverUIPanelPopup->continueBtn->interactable());
  ui->gameOverUIPanelPopup->continueBtn->Press();
  EXPECT_LT(StepUntilScene(SCENE_NUM::MAIN_MENU, 3), 1.0);
  // Exactly one more: the end of the level and the press on continue together count as a single
  // battle.
  EXPECT_EQ(GameplayUiController::battlesEnded, battles + 1);
  EXPECT_NE(BattleReportJson(1).find("\"scene\":2"), std::string::npos);
}

// The forfeit stops every tween of the game; asked while the new battle is still uncovering, it
// must not freeze the mask over the screen: the uncover ends, the menu follows, and the game
// goes on changing scenes.
TEST_F(SceneFlowTest, ForfeitDuringTheUncoverOfTheBattleReachesTheMenuAndPlayStillWorks) {
  StepUntilScene(SCENE_NUM::MAIN_MENU, 10);
  // Looks the menu up on each call, because the menu that comes after the battle is a newly loaded
  // one. An ASSERT inside the lambda leaves only the lambda, not the test.
  auto play = [] {
    auto* menu = engine::FindObjectOfType<MainMenuUiController>();
    ASSERT_NE(menu, nullptr);
    auto* battle = dynamic_cast<BattleView*>(menu->MiddlePanelController()->battleView.get());
    ASSERT_NE(battle, nullptr);
    battle->playButton->Press();
  };
  play();
  StepUntilScene(SCENE_NUM::GAME_SCENE, 3);
  world_->StepSeconds(0.2f);  // into the uncover
  TransitionManager* transition = TransitionManager::GetInstance();
  ASSERT_NE(transition, nullptr);
  // Proves that 0.2 seconds is still within the uncover; if it had already ended, the test would
  // pass without trying the case it is for.
  ASSERT_TRUE(transition->IsChanging());
  SettingsPopup* popup = engine::FindObjectOfType<SettingsPopup>();
  ASSERT_NE(popup, nullptr);
  popup->ForFeitGame();
  // The bound is wider than the 1.0 used for other changes, since the running uncover has to
  // finish before the menu can follow.
  EXPECT_LT(StepUntilScene(SCENE_NUM::MAIN_MENU, 3), 2.0);
  // Lets the menu's own uncover end, so that a mask still up afterwards is really stuck. The
  // transition pointer was taken in the battle and is used again here, so the manager has to
  // outlive the scene change.
  world_->StepSeconds(0.6f);
  EXPECT_FALSE(transition->IsChanging());
  EXPECT_FALSE(transition->maskImage->gameObject()->activeSelf()) << "the mask stays up";
  // A manager left in its changing state would turn this request down, and the battle would not
  // load in time.
  play();
  EXPECT_LT(StepUntilScene(SCENE_NUM::GAME_SCENE, 3), 1.0) << "later changes are taken";
}

}  // namespace
