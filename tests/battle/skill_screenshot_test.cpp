// Pictures of the skill choice over the whole battle scene at phone and tablet sizes, for a
// person to look at: three cards with their pictures, texts and use marks.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/shop/in_game_shop.h"
#include "battle/skills/skill_controller.h"
#include "battle/skills/skill_panel_popup.h"
#include "battle/ui/battle_scene.h"
#include "battle/ui/gameplay_ui_controller.h"
#include "battle_fixture.h"
#include "engine/base/random.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"

namespace {

// Paints the whole battle and saves pictures of the skill choice: open, just after a tap, a little
// later, and once play has gone on. To get there the test lets the shop open, places an archer,
// closes the shop, spends some skill uses and adds the points for a level-up. Between pictures it
// checks that the cards are bright and that a touch on the middle one plays one select sound.
class SkillScreenshotTest : public BattleFixture,
                            public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SkillScreenshotTest, SkillChoiceWithItsMarks) {
  const auto [width, height] = GetParam();
  engine::TextSystem::Init();
  engine::SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return engine::RenderEmoji(std::string(glyph), px); });
  engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
  // The same size as the backend, so screen points can be used as pixel positions in the picture.
  engine::Application::SetScreenSize(width, height);
  auto backend = engine::SdlRenderBackend::CreateHeadless(width, height);
  ASSERT_NE(backend, nullptr);
  engine::RenderSystem::Get().SetBackend(backend.get());
  // Seeded before the scene is built, so each size starts from the same random state.
  engine::Random::InitState(3);
  GameManager::LoadedWorldInd = 0;
  BuildBattleScene();
  world_->StepFrames(3);
  GameplayUiController* ui = GameplayUiController::Current();
  ASSERT_NE(ui, nullptr);
  LevelController* level = ui->levelController();
  ASSERT_NE(level, nullptr);
  // A negative time keeps the shop from closing by itself; the test closes it below.
  level->inGameShop->autoCloseAfter = -1;
  Step(0.6f);  // the first wave opens the shop
  level->GetAllOutposts()[0]->AddNewTroopUnit(UNIT_TYPE::ARCHER);
  level->inGameShop->CloseShop();
  Step(1.0f);

  // Earlier choices, so some cards show used marks, then enough points for a level-up.
  SkillController* skills = SkillController::Get();
  ASSERT_NE(skills, nullptr);
  ASSERT_NE(skills->xpSlider.get(), nullptr);
  ASSERT_NE(skills->skillPanelPopup.get(), nullptr);
  skills->skillPanelPopup->autoChooseAfter = -1;  // the test taps for itself
  // Takes every second entry once. Skills with a single use are passed over, since one choice
  // would use them up.
  for (int i = 0; i < static_cast<int>(skills->availableSkillsPool().size()); i += 2)
    if (skills->availableSkillsPool()[i].skillData.CanUseMax > 1) skills->OnSkillSelected(i);
  Play();
  // The first threshold is 10, so the tenth point opens the choice.
  for (int i = 0; i < 10; ++i) skills->AddXp(1);
  ASSERT_TRUE(skills->IsSkillPanelBeingShownNow());
  // The cards come one after another and grow; the wait lets all three reach full size.
  Step(1.2f);

  const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  const std::string path =
      dir + "/skill_choice_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
  world_->Step(1.0f / 60);
  engine::Image shot = engine::RenderSystem::Get().painter()->ReadPixels();
  ASSERT_TRUE(engine::SavePng(shot, path));
  std::cout << "screenshot: " << path << "\n";

  // The three cards are bright on the dimmed battle: sample their centres.
  SkillPanelPopup* popup = skills->skillPanelPopup.get();
  for (int i = 0; i < 3; ++i) {
    engine::Vector3 c = popup->skillSelectionCards[i]->transform()->position();
    engine::Vector2 s = engine::ui::RectTransformUtility::WorldToScreenPoint(ui->MainCam.get(), c);
    // Screen points count up from the bottom, picture rows down from the top: at height 960, y 480
    // is row 479.
    const uint8_t* p = shot.pixel(static_cast<int>(s.x), height - 1 - static_cast<int>(s.y));
    // The three channels add up to 765 at most, so 500 asks for about 167 each.
    EXPECT_GT(p[0] + p[1] + p[2], 500) << "card " << i;
  }

  // A finger on the middle card chooses it; then the bar over the field.
  const int selectSounds = BattleSounds::Count(Sound::CardSelect);
  engine::Touch touch;
  touch.position = engine::ui::RectTransformUtility::WorldToScreenPoint(
      ui->MainCam.get(), popup->skillSelectionCards[1]->transform()->position());
  touch.phase = engine::TouchPhase::Began;
  engine::ui::EventSystem::Get().ProcessTouches({&touch, 1});
  world_->Step(1.0f / 60);
  touch.phase = engine::TouchPhase::Ended;
  engine::ui::EventSystem::Get().ProcessTouches({&touch, 1});
  // No frame has run since the release, so the sound must come from the touch handling itself.
  EXPECT_EQ(BattleSounds::Count(Sound::CardSelect), selectSounds + 1);
  Step(0.15f);  // the highlight lights up
  ASSERT_TRUE(engine::SavePng(
      engine::RenderSystem::Get().painter()->ReadPixels(),
      dir + "/skill_tap_" + std::to_string(width) + "x" + std::to_string(height) + ".png"));
  // This makes 0.4 s since the release, still before the choice is applied at 0.7 s.
  Step(0.25f);
  ASSERT_TRUE(engine::SavePng(
      engine::RenderSystem::Get().painter()->ReadPixels(),
      dir + "/skill_chosen_" + std::to_string(width) + "x" + std::to_string(height) + ".png"));
  Step(1.5f);
  for (int i = 0; i < 8; ++i) skills->AddXp(1);  // 8 of 21
  Step(0.5f);
  ASSERT_TRUE(engine::SavePng(
      engine::RenderSystem::Get().painter()->ReadPixels(),
      dir + "/skill_after_" + std::to_string(width) + "x" + std::to_string(height) + ".png"));
  // The render system was given a plain pointer, so it must let go before the local backend is
  // destroyed on return.
  engine::RenderSystem::Get().SetBackend(nullptr);
}

// The size is part of the picture names, so the four runs do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, SkillScreenshotTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(768, 1024),
                                           std::make_pair(1080, 1920), std::make_pair(1536, 2048)));

}  // namespace
