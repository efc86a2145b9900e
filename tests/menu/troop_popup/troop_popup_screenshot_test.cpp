// Draws the troop popup before and at the level cap, at phone and tablet sizes, headless, and
// writes the pictures where a person can look at them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/ui/ui_image.h"
#include "menu/troop_popup/troop_description_popup.h"
#include "tests/menu/troop_popup/menu_fixture.h"

using namespace engine;

namespace {

TEST(TroopPopupScreenshot, BeforeAndAtTheCapAtPhoneAndTabletSizes) {
  // Text, the emoji baker and the sprite table are set up once, before any case builds its popup,
  // and are shared by all four pictures.
  TextSystem::Init();
  SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return RenderEmoji(std::string(glyph), px); });
  SpriteLibrary::Shared().LoadTable(Application::contentPath() + "/sprites.json");
  struct Case {
    int width, height, level, fragments;
    bool equipped;
    const char* file;
  };
  const Case cases[] = {{1080, 1920, 3, 8, false, "troop_popup_level3_1080x1920.png"},
                        {1536, 2048, 3, 8, false, "troop_popup_level3_1536x2048.png"},
                        {1080, 1920, 15, 40, true, "troop_popup_max_1080x1920.png"},
                        {1536, 2048, 15, 40, true, "troop_popup_max_1536x2048.png"}};
  for (const Case& c : cases) {
    // Each case gets its own menu world, with a canvas of the same size as the backend, so no
    // state carries over from one picture to the next.
    MenuFixture menu(LoadShippedTroopCatalogue(), c.width, c.height);
    auto backend = SdlRenderBackend::CreateHeadless(c.width, c.height);
    ASSERT_NE(backend, nullptr);
    RenderSystem::Get().SetBackend(backend.get());
    auto* background =
        MakeStretchedRect("Background", menu.canvas())->gameObject()->AddComponent<ui::Image>();
    background->SetSprite("white");
    background->SetColor(Color::FromBytes(69, 90, 100));
    TroopDescriptionPopup* popup = BuildTroopDescriptionPopup(menu.canvas());
    menu.ui.world.Step(1.0f / 60);
    const TroopDataSO* troop = menu.gm->GetHeroData(3);
    ASSERT_NE(troop, nullptr);
    menu.gm->GetPlayerData().currentWorldId = 2;
    menu.gm->SetHeroLevel(3, c.level);
    // AddHeroFragments takes a change, not a total, so the difference from the present count is
    // passed. Holding 0 and wanting 8 adds 8.
    menu.gm->AddHeroFragments(3, c.fragments - menu.gm->GetCurrentHeroFragments(3));
    // Level and fragments are stored before this call, so the popup is filled from the values
    // meant for the picture.
    popup->SetTroopDescription(troop);
    popup->SetEquippedState(c.equipped);
    popup->SetView(true);

    const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + c.file;
    // A picture left by an earlier run would satisfy the existence check below even if nothing was
    // drawn this time.
    std::filesystem::remove(path);
    // The shot is due 0.8 s ahead, after the popup has had time to open. The 1 s of stepping that
    // follows passes that moment with 0.2 s to spare.
    RenderSystem::Get().RequestScreenshot(Time::time() + 0.8f, path);
    menu.ui.world.StepSeconds(1.0f);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    std::cout << "screenshot: " << path << "\n";
    // The render system was given a raw pointer, and the backend is destroyed at the end of this
    // loop pass, so it must be detached first.
    RenderSystem::Get().SetBackend(nullptr);
  }
  TextSystem::Shutdown();
}

}  // namespace
