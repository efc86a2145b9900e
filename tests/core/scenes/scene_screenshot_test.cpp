// Pictures of the loading scene and of a change of scene half-way through its cover, at phone
// and tablet sizes, with the cover checked at the centre and still open at the corners.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "core/scenes/scene_overlays.h"
#include "core/scenes/transition_manager.h"
#include "core/types/game_types.h"
#include "engine/base/application.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/scene/world.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/time/time.h"
#include "tests/fixtures/screenshot_file.h"

namespace {

// The parameter is the screen width and height in pixels, so each pair of sizes is a test run of
// its own.
class SceneScreenshotTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SceneScreenshotTest, LoadingBarAndTheCoverHalfWay) {
  const auto [width, height] = GetParam();
  engine::Time::SetTimeScale(1);
  engine::TextSystem::Init();
  engine::SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return engine::RenderEmoji(std::string(glyph), px); });
  engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
  engine::Application::SetScreenSize(width, height);
  auto backend = engine::SdlRenderBackend::CreateHeadless(width, height);
  ASSERT_NE(backend, nullptr);
  {
    // The world lives in this inner block so that it is destroyed before the backend, which is
    // declared outside and outlives it.
    engine::World world;
    engine::RenderSystem::Get().SetBackend(backend.get());
    RegisterStartScenes(world.sceneManager());
    world.sceneManager().RegisterScene(2, "Menu", [](engine::Scene&) {});
    world.sceneManager().LoadSceneNow(static_cast<int>(SCENE_NUM::LOADING_SCENE));
    world.BeginBuild();
    engine::GameObject* kept = engine::GameObject::Create("Kept");
    TransitionManager* transition = BuildTransitionOverlay(kept->transform());
    world.EndBuild();
    // The overlay hangs under this object. Keeping it across scene loads means the change of scene
    // can't destroy the transition that is carrying it out.
    engine::DontDestroyOnLoad(kept);
    world.StepSeconds(1.4f);  // the bar on its way
    StepAndSaveScreenshot(world, "loading", width, height);

    transition->ChangeLevel(SCENE_NUM::MAIN_MENU);
    world.StepSeconds(0.2f);
    engine::Image half = StepAndSaveScreenshot(world, "transition_half", width, height);
    // Sampled 120 pixels below the middle: at 540x960 that is pixel (270, 600). The three channels
    // add up to at most 765, so a sum under 200 is a dark pixel whatever its tint.
    const uint8_t* centre = half.pixel(width / 2, height / 2 + 120);
    const uint8_t* corner = half.pixel(4, 4);
    EXPECT_LT(centre[0] + centre[1] + centre[2], 200) << "the dark mask covers the centre";
    EXPECT_GT(corner[1], 150) << "the green loading scene still shows at the corner";
    // The renderer was given a plain pointer, so it is cleared while the backend still exists.
    engine::RenderSystem::Get().SetBackend(nullptr);
  }
}

// The same cover has to work on a narrow 9:16 screen and on a wider 3:4 one.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, SceneScreenshotTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{768, 1024}));

}  // namespace
