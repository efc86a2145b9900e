// Draws the settings popup, the battle's and the menu's, at phone and tablet sizes, headless,
// and writes the pictures where a person can look at them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/game_manager.h"
#include "core/ui/settings_builder.h"
#include "core/ui/settings_popup.h"
#include "core/ui/ui_builders.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/core/ui/ui_fixture.h"
#include "tests/fixtures/screenshot_file.h"
#include "tests/fixtures/test_folder.h"

using namespace engine;

namespace {

TEST(SettingsScreenshot, BattleAndMenuPopupsAtPhoneAndTabletSizes) {
  TextSystem::Init();
  SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return RenderEmoji(std::string(glyph), px); });
  SpriteLibrary::Shared().LoadTable(Application::contentPath() + "/sprites.json");
  struct Case {
    int width, height;
    bool inBattle;
  };
  const Case cases[] = {{540, 960, true}, {768, 1024, true}, {540, 960, false}, {768, 1024, false}};
  for (const Case& c : cases) {
    UiFixture ui(c.width, c.height);
    auto backend = SdlRenderBackend::CreateHeadless(c.width, c.height);
    ASSERT_NE(backend, nullptr);
    RenderSystem::Get().SetBackend(backend.get());
    Transform* canvas = ui.canvasTransform();
    auto* background =
        MakeStretchedRect("Background", canvas)->gameObject()->AddComponent<ui::Image>();
    background->SetSprite("white");
    background->SetColor(Color::FromBytes(124, 179, 66));
    // The state holder, for the switches' saved values (written into a scratch folder).
    const std::string dataDir = hubline::testing::FreshFolder("settings-shot").string();
    Application::SetPersistentDataPath(dataDir);
    GameManager* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    SettingsPopup* popup = BuildSettingsPopup(canvas, c.inBattle);
    BuildSettingsButton(canvas, popup, {-40, -40});
    ui.world.Step(1.0f / 60);
    popup->SetView(true);
    popup->MusicButtonPressed();  // one switch off, to show both pictures

    ui.world.StepSeconds(0.6f);
    Time::SetTimeScale(1);
    const std::string what = std::string(c.inBattle ? "settings_battle" : "settings_menu");
    const Image shot = StepAndSaveScreenshot(ui.world, what, c.width, c.height);

    // What the picture shows: the popup's parts where they stand, in their own colours.
    Transform* bg = popup->transform()->Find("Bg");
    ASSERT_NE(bg, nullptr);
    auto at = [&](Transform* t, Vector3 local = {0, 0, 0}) {
      const Vector2 s =
          ui::RectTransformUtility::WorldToScreenPoint(nullptr, t->TransformPoint(local));
      return shot.pixel(std::clamp(static_cast<int>(s.x), 0, c.width - 1),
                        std::clamp(c.height - 1 - static_cast<int>(s.y), 0, c.height - 1));
    };
    auto near = [](const uint8_t* p, Color want) {
      const Color got = Color::FromBytes(p[0], p[1], p[2]);
      return std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b) < 0.2f;
    };
    const Color panel = Color::FromBytes(38, 50, 56), on = Color::FromBytes(102, 187, 106),
                restart = Color::FromBytes(255, 193, 7), forfeit = Color::FromBytes(239, 83, 80);
    const uint8_t* corner = shot.pixel(4, c.height - 5);
    // The green screen is 124+179+66 = 369 bright: the dimming shades it clearly, yet leaves it
    // readable behind the popup.
    EXPECT_LT(corner[0] + corner[1] + corner[2], 260) << "the dimmed green screen";
    EXPECT_GT(corner[0] + corner[1] + corner[2], 110) << "the green screen still in sight";
    EXPECT_TRUE(near(at(bg, {-430, 0, 0}), panel)) << "the panel, inside its left edge";
    // A switch that is on shows a filled track, one that is off an empty one.
    const PreferenceData& prefs = gm->GetPreferenceData();
    EXPECT_NE(prefs.isBgmOn, prefs.isSfxOn) << "the picture shows both kinds of switch";
    EXPECT_EQ(near(at(popup->soundSlider->transform()), on), prefs.isSfxOn);
    EXPECT_EQ(near(at(popup->musicSlider->transform()), on), prefs.isBgmOn);
    EXPECT_EQ(near(at(popup->hepticSlider->transform()), on), prefs.isVibrationOn);
    Transform* restartBtn = bg->Find("RestartButton");
    Transform* forfeitBtn = bg->Find("ForfeitButton");
    ASSERT_EQ(restartBtn != nullptr, c.inBattle);
    ASSERT_EQ(forfeitBtn != nullptr, c.inBattle);
    if (c.inBattle) {
      EXPECT_TRUE(near(at(restartBtn, {-150, 0, 0}), restart)) << "Restart, beside its label";
      EXPECT_TRUE(near(at(forfeitBtn, {-150, 0, 0}), forfeit)) << "Forfeit, beside its label";
    }
    RenderSystem::Get().SetBackend(nullptr);
    std::filesystem::remove_all(dataDir);
  }
  TextSystem::Shutdown();
}

}  // namespace
