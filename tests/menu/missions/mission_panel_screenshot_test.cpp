// Pictures of the mission panel on a menu-coloured screen at phone and tablet sizes: a mission
// in progress, and one just completed.
#include <gtest/gtest.h>

#include <iostream>

#include "core/ui/ui_builders.h"
#include "engine/render/png_io.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/text/emoji.h"
#include "engine/text/text_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "tests/fixtures/screenshot_file.h"
#include "tests/menu/missions/mission_fixture.h"

namespace {

// The parameter is the screen's width and height in pixels.
class MissionPanelScreenshot : public ::testing::TestWithParam<std::pair<int, int>> {};

// Unlike the fixture's Build, this makes a real Canvas with a scaler so the panel can be drawn,
// and it passes no mission list, so the builder's default missions appear.
MissionManager* BuildOnCanvas(MissionFixture& f) {
  f.world.BeginBuild();
  engine::GameObject* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("Canvas");
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
  scaler->matchWidthOrHeight = 1;
  // Scale and placement are settled before the panel is built under the canvas. The test sets the
  // screen size before it calls this.
  scaler->Apply();
  canvas->UpdateRootPlacement();
  auto* bg = MakeStretchedRect("Background", go->transform())
                 ->gameObject()
                 ->AddComponent<engine::ui::Image>();
  // A plain white sprite tinted by the colour below. It is added before the panel, so it lies
  // behind it.
  bg->SetSprite("white");
  bg->SetColor(engine::Color::FromBytes(92, 150, 210));
  MissionManager* m = BuildMissionPanel(go->transform());
  f.world.EndBuild();
  return m;
}

TEST_P(MissionPanelScreenshot, InProgressAndComplete) {
  const auto [width, height] = GetParam();
  engine::TextSystem::Init();
  engine::SpriteLibrary::SetGlyphBaker(
      [](std::string_view glyph, int px) { return engine::RenderEmoji(std::string(glyph), px); });
  // The fixture skips loading when "white" is already present, so the table is loaded here, after
  // the glyph baker is set.
  engine::SpriteLibrary::Shared().LoadTable(engine::Application::contentPath() + "/sprites.json");
  engine::Application::SetScreenSize(width, height);
  auto backend = engine::SdlRenderBackend::CreateHeadless(width, height);
  ASSERT_NE(backend, nullptr);
  {
    MissionFixture f;
    engine::RenderSystem::Get().SetBackend(backend.get());
    engine::PreferenceStore::SetInt("Current Progress 0", 1);
    MissionManager* m = BuildOnCanvas(f);
    f.world.StepSeconds(1);
    StepAndSaveScreenshot(f.world, "mission_active", width, height);
    // The 3 comes from the default list: mission 0 has to keep that maximum for this to hold.
    EXPECT_EQ(m->missionProgressText->text(), "1 / 3");
    // The render system is given a raw pointer, so it is detached before the fixture and later the
    // backend go away.
    engine::RenderSystem::Get().SetBackend(nullptr);
  }
  {
    // The first fixture is gone by now, so its stored progress does not carry over into this
    // picture.
    MissionFixture f;
    engine::RenderSystem::Get().SetBackend(backend.get());
    engine::PreferenceStore::SetInt("Current Mission", 1);
    engine::PreferenceStore::SetInt("Is Ended 1", 1);
    MissionManager* m = BuildOnCanvas(f);
    // The button has popped in, and the collection at 0.75 s has not yet begun to shrink it.
    f.world.StepSeconds(0.6f);
    StepAndSaveScreenshot(f.world, "mission_complete", width, height);
    EXPECT_EQ(m->missionText->text(), "Mission Complete");
    engine::RenderSystem::Get().SetBackend(nullptr);
  }
}

// Each size runs as its own test, so a failure shows which screen it came from.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, MissionPanelScreenshot,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1536, 2048}));

}  // namespace
