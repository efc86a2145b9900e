// Draws the settings popup, the battle's and the menu's, at phone and tablet sizes, headless,
// and writes the pictures where a person can look at them.
#include <gtest/gtest.h>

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
#include "tests/core/ui/ui_fixture.h"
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
    const char* file;
  };
  const Case cases[] = {{540, 960, true, "settings_battle_540x960.png"},
                        {768, 1024, true, "settings_battle_768x1024.png"},
                        {540, 960, false, "settings_menu_540x960.png"},
                        {768, 1024, false, "settings_menu_768x1024.png"}};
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
    Application::SetPersistentDataPath(
        hubline::testing::FreshFolder("settings-shot").string());
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    SettingsPopup* popup = BuildSettingsPopup(canvas, c.inBattle);
    BuildSettingsButton(canvas, popup, {-40, -40});
    ui.world.Step(1.0f / 60);
    popup->SetView(true);
    popup->MusicButtonPressed();  // one switch off, to show both pictures

    const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + c.file;
    std::filesystem::remove(path);
    ui.world.StepSeconds(0.6f);
    Time::SetTimeScale(1);  // the open popup stopped game time, on which the picture is asked
    RenderSystem::Get().RequestScreenshot(0.8f, path);
    ui.world.StepSeconds(0.5f);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    std::cout << "screenshot: " << path << "\n";
    RenderSystem::Get().SetBackend(nullptr);
  }
  TextSystem::Shutdown();
}

}  // namespace
