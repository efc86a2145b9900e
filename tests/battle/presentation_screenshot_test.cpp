// Pictures of the battle's presentation over the whole battle scene at phone and tablet sizes,
// for a person to look at: the boss warning mid-blink, the fusion overlay with its four pictures
// and with the elite one, the victory and the defeat popups with their rewards, and the settings
// popup in the battle and in the menu. Each picture also checks what it should show.
#include <filesystem>

#include "battle/shop/missing_item_warning_popup.h"
#include "battle/ui/boss_incoming_ui_panel.h"
#include "battle/ui/fusion_ui_manager.h"
#include "battle/ui/game_over_ui_panel_popup.h"
#include "core/ui/settings_popup.h"
#include "engine/render/png_io.h"
#include "engine/ui/button.h"
#include "menu/shell/main_menu_scene.h"
#include "shop_scene_fixture.h"

namespace {

class PresentationScreenshotTest : public ShopPictureFixture {
 protected:
  void Save(const std::string& what) {
    const auto [width, height] = GetParam();
    const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string path =
        dir + "/" + what + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    engine::RenderSystem& render = engine::RenderSystem::Get();
    render.SetDrawOnlyForScreenshots(false);
    world_->Step(1.0f / 60);
    render.SetDrawOnlyForScreenshots(true);
    ASSERT_TRUE(engine::SavePng(render.painter()->ReadPixels(), path));
    std::cout << "screenshot: " << path << "\n";
  }
  // Fight at the first shop, with no troop bought: through the warning's "Fight anyway".
  void Fight() {
    WaitForShop();
    Tap(ScreenOf(shop_->fightButton.get()));
    Step(0.5f);
    Tap(ScreenOf(ui_->missingItemWarningPopup->yesButton.get()));
    Step(1.0f);
    ASSERT_FALSE(shop_->isOpen());
  }
  // The button of that name on an active object, for a real tap.
  engine::ui::Button* ButtonNamed(const std::string& name) {
    for (engine::ui::Button* b : world_->FindObjectsOfType<engine::ui::Button>())
      if (b->gameObject()->name() == name) return b;
    return nullptr;
  }
  // The screen point of the middle of a button's rectangle.
  static engine::Vector2 MiddleOf(const engine::ui::Button* b, const engine::Camera* cam) {
    const auto corners = engine::ui::GetRectTransform(b->gameObject())->GetWorldCorners();
    return engine::ui::RectTransformUtility::WorldToScreenPoint(cam, (corners[0] + corners[2]) / 2);
  }
};

TEST_P(PresentationScreenshotTest, BossWarningAndFusion) {
  Fight();
  ui_->ShowIncomingBoss();
  Step(0.3f);  // the first fade under way
  BossIncomingUiPanel* boss = ui_->bossIncomingUiPanel.get();
  ASSERT_NE(boss, nullptr);
  EXPECT_GT(boss->backgroundImage->color().a, 0.05f);
  for (const auto& element : boss->elements) EXPECT_TRUE(element->activeSelf());
  Save("boss_warning");
  Step(2.0f);
  EXPECT_FLOAT_EQ(boss->backgroundImage->color().a, 0);

  // A fusion over the outpost that holds the troops.
  Outpost* target = nullptr;
  for (Outpost* o : level_->GetAllOutposts())
    if (o->IsPurchased()) target = o;
  ASSERT_NE(target, nullptr);
  const engine::Vector2 at = ScreenOf(target);
  ui_->ShowFusionPanel(UNIT_TYPE::NINJA, engine::Vector3(at.x, at.y, 0));
  Step(1.2f);
  FusionUIManager* fusion = ui_->fusionUIManager.get();
  ASSERT_NE(fusion, nullptr);
  EXPECT_EQ(fusion->troopImageHolder->childCount(), 4);
  Save("fusion_four");
  // The whole sequence is eased out-circ: the elite picture shows from about 1.8 s to 2.3 s of
  // real time.
  Step(0.75f);
  EXPECT_TRUE(fusion->centralImage->gameObject()->activeSelf());
  EXPECT_GT(fusion->centralImage->transform()->localScale().x, 1);
  Save("fusion_elite");
}

TEST_P(PresentationScreenshotTest, VictoryPopupWithItsRewards) {
  Fight();
  ui_->LevelComplete();
  Step(GameplayUiController::kLevelEndDelay + 3.0f);  // rows counted up, continue live
  GameOverUIPanelPopup* popup = ui_->gameOverUIPanelPopup.get();
  ASSERT_TRUE(popup->IsShowing());
  EXPECT_TRUE(popup->victoryPanel->activeInHierarchy());
  EXPECT_FALSE(popup->defeatPanel->activeInHierarchy());
  Save("level_end_victory");
}

TEST_P(PresentationScreenshotTest, DefeatPopupWithItsRewards) {
  Fight();
  ui_->LevelFailed();
  Step(GameplayUiController::kLevelEndDelay + 3.0f);
  GameOverUIPanelPopup* popup = ui_->gameOverUIPanelPopup.get();
  ASSERT_TRUE(popup->IsShowing());
  EXPECT_TRUE(popup->defeatPanel->activeInHierarchy());
  EXPECT_FALSE(popup->victoryPanel->activeInHierarchy());
  Save("level_end_defeat");
}

// The settings popup in the battle (with restart and forfeit) opened by a tap on its button,
// then in the menu scene (switches only).
TEST_P(PresentationScreenshotTest, SettingsPopupInBothScenes) {
  Fight();
  engine::ui::Button* gear = ButtonNamed("SettingsButton");
  ASSERT_NE(gear, nullptr);
  Tap(MiddleOf(gear, ui_->MainCam.get()));
  Step(0.7f);
  auto* battleSettings = world_->FindObjectOfType<SettingsPopup>();
  ASSERT_NE(battleSettings, nullptr);
  EXPECT_NE(ButtonNamed("ForfeitButton"), nullptr);
  Save("settings_battle");

  world_->sceneManager().RegisterScene(static_cast<int>(SCENE_NUM::MAIN_MENU), "Menu",
                                       [](engine::Scene&) { BuildMainMenuScene(); });
  world_->sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::MAIN_MENU));
  engine::Time::SetTimeScale(1);
  world_->StepFrames(3);
  ui_ = nullptr;
  engine::ui::Button* menuGear = ButtonNamed("SettingsButton");
  ASSERT_NE(menuGear, nullptr);
  engine::Camera* menuCam = engine::Camera::main();
  ASSERT_NE(menuCam, nullptr);
  Tap(MiddleOf(menuGear, menuCam));
  Step(0.7f);
  ASSERT_NE(world_->FindObjectOfType<SettingsPopup>(), nullptr);
  EXPECT_EQ(ButtonNamed("ForfeitButton"), nullptr) << "no forfeit outside the battle";
  Save("settings_menu");
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, PresentationScreenshotTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1536, 2048)));

}  // namespace
