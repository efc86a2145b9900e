// Pictures of the menu a person can check, at phone and tablet sizes: the battle page of a new
// player (its locked tabs), the tab highlight halfway to the deck tab, and the carousel showing
// a world beyond the player's progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "tests/menu/menu_fixture.h"

namespace {

// Takes one picture of the menu as it stands, advancing it by a single frame.
void Shoot(MenuFixture& menu, const std::string& file) {
  const std::string dir = HUBLINE_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/" + file;
  // An old picture would satisfy the check below even if nothing was drawn this time.
  std::filesystem::remove(path);
  // A due time of 0 has already passed, so the next frame is the one captured.
  engine::RenderSystem::Get().RequestScreenshot(0, path);
  menu.world().StepFrames(1);
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST(MenuScreenshot, PagesTabsAndCarouselAtPhoneAndTabletSizes) {
  engine::TextSystem::Init();
  engine::SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return engine::RenderEmoji(std::string(glyph), px); });
  // Loaded after the glyph baker is set, so glyph sprites can be baked from emoji.
  engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
  struct Size {
    int width, height;
  };
  for (const Size s : {Size{1080, 1920}, Size{1536, 2048}}) {
    const std::string tag = std::to_string(s.width) + "x" + std::to_string(s.height);
    // Declared outside the two blocks so that it outlives both menus that draw with it.
    auto backend = engine::SdlRenderBackend::CreateHeadless(s.width, s.height);
    ASSERT_NE(backend, nullptr);
    {
      MenuFixture menu({.world = 0, .width = s.width, .height = s.height});
      engine::RenderSystem::Get().SetBackend(backend.get());
      menu.world().StepSeconds(0.5f);
      Shoot(menu, "menu_battle_new_player_" + tag + ".png");
      // The player is at world 0, so one step to the right shows a world not reached yet.
      menu.battle->rightArrowButton->Press();
      menu.world().StepSeconds(0.5f);
      Shoot(menu, "menu_carousel_locked_world_" + tag + ".png");
      // Detached while the menu and the backend both still exist, as the render system keeps only
      // a raw pointer.
      engine::RenderSystem::Get().SetBackend(nullptr);
    }
    {
      // World 2 with the tutorial done unlocks the deck tab, which would ignore the tap below for
      // a new player.
      MenuFixture menu({.world = 2, .tutorialDone = true, .width = s.width, .height = s.height});
      engine::RenderSystem::Get().SetBackend(backend.get());
      menu.world().StepSeconds(0.5f);
      menu.Tab(UI_VIEW::DECK)->GetComponent<engine::ui::Button>()->Press();
      // The highlight is still on its way: menu_shell_test finds it settled 0.35 s after a change.
      menu.world().StepSeconds(0.12f);
      Shoot(menu, "menu_tab_mid_slide_" + tag + ".png");
      engine::RenderSystem::Get().SetBackend(nullptr);
    }
  }
}

}  // namespace
